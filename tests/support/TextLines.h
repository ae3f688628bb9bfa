#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kit::test {

/// The lines of a program's output or a recording, without their line feeds; a last line
/// without one counts too.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace kit::test
