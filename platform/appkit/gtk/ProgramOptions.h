#pragma once

#include <optional>

#include "platform/appkit/ApplicationDescription.h"

namespace kit {

/// Handles the options that a program handles by itself, before it needs a display: --help,
/// which names the file arguments, and --version. Returns the exit status when the program
/// should end: 0 once it has printed what was asked for on standard output, 1 for an option
/// that it does not know, said in one line on standard error. Returns nothing when the
/// application should run with the arguments, which are left unchanged; after "--" every
/// argument is a file.
std::optional<int> handleProgramOptions(int argc, char** argv,
                                        const ApplicationDescription& description);

}  // namespace kit
