#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace kit {

/// One option of a program's command line.
struct CommandLineOption {
    /// Its name, without dashes ("size").
    std::string name;
    /// Whether it takes a value, as the next argument or after '=' ("--size 800x600",
    /// "--size=800x600").
    bool takesValue = false;
    /// What the option does: called with the option as messages name it ("--size") and its
    /// value (empty for an option that takes none). Throws UsageError for a value it cannot
    /// take, which the reader returns as its Error.
    std::function<void(const std::string& option, const std::string& value)> take;
};

/// What a program's command line holds: its options, and what to do with the rest.
struct CommandLineSyntax {
    std::vector<CommandLineOption> options;
    /// Takes each argument that is no option (a lone "-" is none either: it names standard
    /// input or output), and each one after "--". Unset: such an argument is bad usage.
    std::function<void(const std::string& argument)> operand;
    /// For a program that hands on to another what it does not take itself, as written: an
    /// option it lacks, an argument that is no option, and "--" with all after it. Unset: an
    /// option the table lacks is bad usage. Takes the place of `operand`.
    std::function<void(const std::string& argument)> passOn;
};

/// Reads `arguments` (those after the program's name) in order, the way every program of the
/// kit takes them: an option has one or two leading dashes (XScreenSaver's hacks take one,
/// GNU's programs two), and "--" ends the options. Fails with one line, every value in it
/// quoted for a terminal: an unknown option, an option without the value it needs, a value
/// given to an option that takes none, an argument nothing takes, or what a handler throws.
Result<void> readCommandLine(const std::vector<std::string>& arguments,
                             const CommandLineSyntax& syntax);

}  // namespace kit
