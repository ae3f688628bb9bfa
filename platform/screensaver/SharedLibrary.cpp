#include "platform/screensaver/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/screensaver/BundleDescription.h"
#include "platform/screensaver/LoadableLibraryCheck.h"

namespace kit {

namespace {

// The dynamic loader would block on a FIFO and die of SIGBUS on a truncated library: it sees
// only files that the check passed.
void* openChecked(const std::filesystem::path& path) {
    if (Result<void> checked = checkLoadableLibrary(path); !checked) {
        throw SaverBundleError(checked.error().message);
    }
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

SharedLibrary::SharedLibrary(const std::filesystem::path& path) : handle_(openChecked(path)) {
    if (!handle_) {
        const char* error = dlerror();
        throw SaverBundleError(error ? error : path.string() + ": cannot be loaded");
    }
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace kit
