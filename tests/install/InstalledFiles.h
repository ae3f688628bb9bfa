#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kit::test {

/// The files that every installation holds, relative to its prefix: the programs, the
/// layers, the bundles, and what the desktop and the manual need.
const std::vector<std::string>& expectedInstalledFiles();

/// Whether a file of an installation comes from the tests: a bundle of a saver the kit does
/// not ship, or anything named for a test.
bool isTestCode(const std::string& file);

/// Every file under `root` that is not a folder, relative to it.
std::set<std::string> filesUnder(const std::filesystem::path& root);

}  // namespace kit::test
