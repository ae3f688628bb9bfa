#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "drawing/NSGeometry.h"
#include "platform/screensaver/BundleDescription.h"
#include "platform/screensaver/ScreenSaverView.h"

namespace kit {

class SharedLibrary;
struct SaverClass;

/// Destroys a view that a bundle made, then lets go of the bundle's library, so the library
/// stays loaded for as long as any view of it lives.
class SaverViewDeleter {
  public:
    SaverViewDeleter() = default;
    explicit SaverViewDeleter(std::shared_ptr<const SharedLibrary> library)
        : library_(std::move(library)) {}
    void operator()(ScreenSaverView* view) const { delete view; }

  private:
    std::shared_ptr<const SharedLibrary> library_;
};

/// A view made by a bundle's principal class.
using SaverViewPointer = std::unique_ptr<ScreenSaverView, SaverViewDeleter>;

/// A loaded saver module (docs/saver-bundles.md): a directory NAME.saver holding a
/// description that names the principal class and the library, and that library. Loading
/// checks everything before any view is made: the description, the library, its interface
/// version and the principal class.
class SaverBundle {
  public:
    /// Where a module given on a command line lies: a path when it holds a '/' or ends in
    /// ".saver", otherwise the name's NAME.saver in the first of `folders` that has one; or
    /// an error when there is no such directory.
    static Result<std::filesystem::path> locate(const std::string& module,
                                                const std::vector<std::filesystem::path>& folders);

    /// Reads the bundle directory's description and loads its library. An error, one line
    /// naming the bundle, when the description is missing, unreadable or malformed, when the
    /// library cannot be loaded or is no saver module, when its interface version differs
    /// from the host's, or when it offers no class of the principal class's name. Throws
    /// std::system_error, naming the file, when the system refuses to read a description
    /// that is there for a reason of its own (a limit on open files, an I/O error).
    static Result<SaverBundle> load(const std::filesystem::path& directory);

    const std::filesystem::path& directory() const { return directory_; }
    const BundleDescription& description() const { return description_; }

    /// Creates a view of the principal class through its initialiser; nullptr when the
    /// initialiser refuses. The view may outlive this object.
    SaverViewPointer makeView(NSRect frame, bool isPreview) const;

  private:
    SaverBundle(std::filesystem::path directory, BundleDescription description,
                std::shared_ptr<const SharedLibrary> library, const SaverClass& principalClass)
        : directory_(std::move(directory)),
          description_(std::move(description)),
          library_(std::move(library)),
          principalClass_(&principalClass) {}

    std::filesystem::path directory_;
    BundleDescription description_;
    std::shared_ptr<const SharedLibrary> library_;
    const SaverClass* principalClass_;
};

}  // namespace kit
