#pragma once

#include <filesystem>
#include <string>

#include "platform/appkit/ApplicationDescription.h"

namespace Gtk {
class Window;
}

namespace kit {

/// What a document window needs from the application that shows it, and no more: the
/// document type of a file it saves, and a place to report a failed save.
class DocumentWindowHost {
  public:
    virtual ~DocumentWindowHost() = default;

    /// The first document type that takes the file, or nullptr when none does.
    virtual const DocumentTypeDescription* typeForFile(const std::filesystem::path& file) const = 0;
    /// Tells the user what went wrong, over `parent`.
    virtual void reportError(const std::string& message, Gtk::Window* parent) = 0;
};

}  // namespace kit
