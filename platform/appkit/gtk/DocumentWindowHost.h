#pragma once

#include <filesystem>
#include <vector>

#include "platform/appkit/Alert.h"
#include "platform/appkit/ApplicationDescription.h"
#include "platform/appkit/gtk/MenuBar.h"

namespace Gtk {
class Window;
}

namespace kit {

/// What a document window needs from the application that shows it, and no more: the
/// document types, for the file it saves and for the Save As dialog, the menu bar's
/// commands, for its keyboard-shortcuts window, and a place to report a failed save.
class DocumentWindowHost {
  public:
    virtual ~DocumentWindowHost() = default;

    /// The application's document types, in the order of its description.
    virtual const std::vector<DocumentTypeDescription>& documentTypes() const = 0;
    /// The first document type that takes the file, or nullptr when none does.
    virtual const DocumentTypeDescription* typeForFile(const std::filesystem::path& file) const = 0;
    /// The commands of the menu bar.
    virtual const std::vector<MenuCommand>& commands() const = 0;
    /// Tells the user what went wrong, over `parent`.
    virtual void report(const Alert& alert, Gtk::Window* parent) = 0;
};

}  // namespace kit
