#include "tools/saver-host/SaverFolders.h"

#include "tools/saver-host/SaverFolderPaths.h"

namespace kit {

namespace fs = std::filesystem;

std::vector<fs::path> saverFolders() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {KIT_SAVER_BUILD_DIR, KIT_SAVER_INSTALL_DIR};
    const fs::path folder = program.parent_path();
    if (fs::equivalent(folder, KIT_SAVER_HOST_BUILD_DIR, error)) return {KIT_SAVER_BUILD_DIR};
    return {folder / KIT_SAVER_INSTALL_RELATIVE_DIR};
}

}  // namespace kit
