#include "platform/screensaver/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/screensaver/BundleDescription.h"

namespace kit {

SharedLibrary::SharedLibrary(const std::filesystem::path& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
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
