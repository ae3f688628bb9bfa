/*
 * Makes a uniquely named directory and deletes its whole tree on destruction.
 */
#include "tools/closing-probe/external/ScratchDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kit::probe {

Result<ScratchDirectory> ScratchDirectory::make() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "closing-probe-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` holds the real name afterwards.
    if (error || !mkdtemp(pattern.data())) {
        return Error{"cannot make a temporary directory: " + std::string(std::strerror(errno))};
    }
    return ScratchDirectory(pattern);
}

ScratchDirectory::~ScratchDirectory() {
    // A moved-from object has an empty path and must delete nothing.
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kit::probe
