#pragma once

#include <cstdint>
#include <filesystem>

namespace kit::test {

/// Where the last loadable segment of the ELF library at `path` (of this build's class) ends
/// in the file, in bytes; 0 when it cannot be read. A copy cut shorter lacks part of what the
/// loader maps: tests cut libraries by it, as a fixed size may lie past the segments once
/// the library holds less.
std::uintmax_t loadableEnd(const std::filesystem::path& path);

}  // namespace kit::test
