#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kit::test {

/// Every RUNPATH or RPATH entry, of every program and shared library under `root`, that the
/// loader could resolve against the current directory: an empty entry or a relative one
/// ("$ORIGIN" entries are the program's own folder and fine). Each as "file: [entry]".
/// Throws std::runtime_error when readelf cannot be run on a file.
std::vector<std::string> unsafeRunpathEntries(const std::filesystem::path& root);

/// The programs and shared libraries (ELF executables and shared objects) under `root`.
std::vector<std::filesystem::path> linkedFilesUnder(const std::filesystem::path& root);

}  // namespace kit::test
