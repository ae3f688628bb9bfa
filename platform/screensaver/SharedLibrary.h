#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"

namespace kit {

/// A shared library loaded with dlopen, closed when the object goes. Everything the library
/// made (objects whose code or virtual tables live in it) must be gone by then.
class SharedLibrary {
  public:
    /// Loads the library with every symbol bound at once, once checkLoadableLibrary passed it;
    /// or says why it cannot be loaded, in the check's or dlerror's words.
    static Result<SharedLibrary> open(const std::filesystem::path& path);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// The address of an exported symbol, or nullptr when the library has none of that name.
    void* symbol(const char* name) const;

    /// The symbol as a function pointer of type Function, or nullptr.
    template <class Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

  private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void close();

    void* handle_;
};

}  // namespace kit
