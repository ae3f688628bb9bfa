#pragma once

#include <filesystem>
#include <vector>

namespace kit {

/// Where the host looks for saver modules by name: the build's saver folder when it runs
/// from the build, and otherwise the saver folder of the installation it belongs to
/// (lib/polygon-kit/savers beside its bin folder), wherever that was installed.
std::vector<std::filesystem::path> saverFolders();

}  // namespace kit
