#pragma once

#include <gtkmm.h>

#include "platform/appkit/NSDocumentController.h"
#include "platform/appkit/gtk/DocumentWindowHost.h"
#include "platform/appkit/gtk/ViewArea.h"

namespace kit {

/// The window of one document: its loaded content view, titled after the document, with
/// the commands that act on the document (Save, Save As, Close). Closing it lets the
/// document, its window controller and its view go.
class DocumentWindow : public Gtk::ApplicationWindow {
  public:
    /// The host must outlive the window.
    DocumentWindow(DocumentWindowHost& host, OpenedDocument opened);
    ~DocumentWindow() override;

    NSDocument& document() const { return *opened_.document; }

  private:
    void save();
    void saveAs();
    void saveTo(const std::filesystem::path& file);

    DocumentWindowHost& host_;
    OpenedDocument opened_;
    ViewArea area_;
    Glib::RefPtr<Gtk::FileChooserNative> saveChooser_;
};

}  // namespace kit
