#include "platform/screensaver/BundleModuleFile.h"

#include <cstdio>

namespace kit {

namespace fs = std::filesystem;

namespace {

std::string octal(fs::perms permissions) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(permissions) & 07777U);
    return text;
}

// An error when others than the owner may write to the file or folder at `real`, which
// `named` names in the message.
Result<void> writableByOwnerOnly(const fs::path& real, const fs::path& named) {
    std::error_code error;
    const fs::perms permissions = fs::status(real, error).permissions();
    if (error) return Error{named.string() + ": " + error.message()};
    if ((permissions & (fs::perms::group_write | fs::perms::others_write)) != fs::perms::none) {
        return Error{named.string() + ": its group or others may write to it (mode " +
                     octal(permissions) + "); only its owner may"};
    }
    return {};
}

bool isInside(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

Result<fs::path> bundleModuleFile(const fs::path& directory, const std::string& library) {
    const fs::path named = directory / library;
    std::error_code error;
    const fs::path folder = fs::canonical(directory, error);
    if (error) return Error{directory.string() + ": " + error.message()};
    if (Result<void> owned = writableByOwnerOnly(folder, directory); !owned) return owned.error();
    const fs::path module = fs::canonical(named, error);
    if (error) return named;
    if (!isInside(module, folder)) {
        return Error{named.string() + ": leads to " + module.string() + ", outside the bundle"};
    }
    if (Result<void> owned = writableByOwnerOnly(module, named); !owned) return owned.error();
    return module;
}

}  // namespace kit
