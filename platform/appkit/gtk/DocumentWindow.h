#pragma once

#include <gtkmm.h>

#include <memory>

#include "platform/appkit/NSDocumentController.h"
#include "platform/appkit/gtk/DocumentWindowHost.h"
#include "platform/appkit/gtk/ViewArea.h"

namespace kit {

/// The window of one document: its loaded content view, titled after the document, with
/// the commands that act on the document (Save, Save As, Close) and the keyboard-shortcuts
/// window. Closing it lets the document, its window controller and its view go.
class DocumentWindow : public Gtk::ApplicationWindow {
  public:
    /// The host must outlive the window.
    DocumentWindow(DocumentWindowHost& host, OpenedDocument opened);
    ~DocumentWindow() override;

    NSDocument& document() const { return *opened_.document; }

  private:
    void save();
    void saveAs();
    /// Returns whether the document was saved.
    bool saveTo(const std::filesystem::path& file);

    DocumentWindowHost& host_;
    OpenedDocument opened_;
    ViewArea area_;
    std::unique_ptr<Gtk::ShortcutsWindow> shortcuts_;
    Glib::RefPtr<Gtk::FileChooserNative> saveChooser_;
};

}  // namespace kit
