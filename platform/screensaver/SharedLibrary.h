#pragma once

#include <filesystem>
#include <string>

namespace kit {

/// A shared library loaded with dlopen, closed when the object goes. Everything the library
/// made (objects whose code or virtual tables live in it) must be gone by then.
class SharedLibrary {
  public:
    /// Loads the library with every symbol bound at once, once checkLoadableLibrary passed it.
    /// Throws SaverBundleError with the check's or dlerror's message when it cannot be loaded.
    explicit SharedLibrary(const std::filesystem::path& path);
    ~SharedLibrary();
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
    void* handle_;
};

}  // namespace kit
