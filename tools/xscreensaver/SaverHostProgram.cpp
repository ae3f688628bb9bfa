#include "tools/xscreensaver/SaverHostProgram.h"

#include "tools/xscreensaver/HackPaths.h"

namespace kit {

namespace fs = std::filesystem;

fs::path saverHostProgram() {
    std::error_code error;
    const fs::path hack = fs::read_symlink("/proc/self/exe", error);
    if (error) return KIT_SAVER_HOST_INSTALLED;
    const fs::path folder = hack.parent_path();
    if (fs::equivalent(folder, KIT_HACK_BUILD_DIR, error)) return KIT_SAVER_HOST_BUILT;
    return (folder / KIT_SAVER_HOST_FROM_HACKS).lexically_normal();
}

}  // namespace kit
