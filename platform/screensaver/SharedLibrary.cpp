#include "platform/screensaver/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "platform/screensaver/LoadableLibraryCheck.h"

namespace kit {

Result<SharedLibrary> SharedLibrary::open(const std::filesystem::path& path) {
    // The dynamic loader would block on a FIFO and die of SIGBUS on a truncated library: it
    // sees only files that the check passed.
    if (Result<void> checked = checkLoadableLibrary(path); !checked) return checked.error();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        return Error{error ? error : path.string() + ": cannot be loaded"};
    }
    return SharedLibrary(handle);
}

SharedLibrary::~SharedLibrary() {
    close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void SharedLibrary::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace kit
