#pragma once

#include <string>

namespace kit {

/// The file that an output named `name` on the command line goes to: the name itself, or for
/// a symbolic link to a regular file that file, so that the link stays (such as /dev/stdout,
/// which a file put in its place would break for every program). Throws HostError (failed)
/// when the name stands for anything but a regular file or nothing (checkReplaceable).
std::string outputFile(const std::string& name);

}  // namespace kit
