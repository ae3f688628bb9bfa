#pragma once

#include <chrono>
#include <string>

namespace kit::test {

/// The first line that a child writes to the descriptor (without its line feed), as servers
/// tell where they listen: read until the line ends, every writer has closed it, or the time
/// is up. Empty unless a whole line came.
std::string readFirstLine(int fd, std::chrono::milliseconds timeout);

}  // namespace kit::test
