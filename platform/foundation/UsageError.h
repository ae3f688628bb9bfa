#pragma once

#include <stdexcept>

namespace kit {

/// Bad usage on a command line: what() is the one line to show after the program's name
/// ("--size: needs a value"). The option reader (CommandLine.h) turns it into an Error, so an
/// option's handler and the value readers (OptionValues.h) throw it rather than return one.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kit
