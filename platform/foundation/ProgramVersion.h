#pragma once

#include <string>
#include <string_view>

namespace kit {

/// What `program --version` prints: the program's name and the kit's version, one line
/// without its line break ("saver-host 0.1.0"), as Lumivex prints its own.
std::string versionLine(std::string_view program);

}  // namespace kit
