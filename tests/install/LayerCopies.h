#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kit::test {

/// Every program and shared library under `root`, `kitLibrary` apart, that defines code or
/// data of its own which `kitLibrary` exports: a copy of a layer, whose state would be split
/// from the kit library's in a process that loads both. Each as "file: symbol", one a file.
/// Throws std::runtime_error when nm cannot be run on a file.
std::vector<std::string> layerCopiesUnder(const std::filesystem::path& root,
                                          const std::filesystem::path& kitLibrary);

}  // namespace kit::test
