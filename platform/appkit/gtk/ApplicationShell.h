#pragma once

#include <gtkmm.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/appkit/ApplicationDescription.h"
#include "platform/appkit/NSBundle.h"
#include "platform/appkit/NSDocumentController.h"
#include "platform/appkit/gtk/DocumentWindowHost.h"

namespace kit {

class DocumentWindow;

/// The application loop of a document-based program on gtkmm: one window per document,
/// the menu bar and shortcuts of the application description, opening files from the
/// command line and from the Open dialog, and errors reported in a dialog and as one line
/// on standard error. It runs without a session bus (non-unique), and SIGINT or SIGTERM
/// quit it as the Quit command does.
class ApplicationShell : public Gtk::Application, public DocumentWindowHost {
  public:
    /// Both must outlive the shell.
    static Glib::RefPtr<ApplicationShell> create(const ApplicationDescription& description,
                                                 const NSBundle& bundle);
    ~ApplicationShell() override;

    /// Opens a new untitled document in a window of its own.
    void newDocument();
    /// Opens the file as a document in a window of its own; a file that cannot be opened
    /// is reported, and the other windows stay.
    void openDocument(const std::filesystem::path& file);
    /// Asks for files to open.
    void chooseDocumentsToOpen(Gtk::Window* parent);
    /// Tells the user what went wrong: a dialog over `parent` (or on its own), and a line
    /// on standard error.
    void reportError(const std::string& message, Gtk::Window* parent) override;

    const ApplicationDescription& description() const { return controller_.description(); }
    const DocumentTypeDescription* typeForFile(const std::filesystem::path& file) const override {
        return description().typeForFile(file);
    }

  protected:
    ApplicationShell(const ApplicationDescription& description, const NSBundle& bundle);
    void on_startup() override;
    void on_activate() override;
    void on_open(const type_vec_files& files, const Glib::ustring& hint) override;

  private:
    /// Shows the document in a window of its own, or reports why there is none.
    void show(Result<OpenedDocument> opened);
    void forget(DocumentWindow* window);

    NSDocumentController controller_;
    std::vector<std::unique_ptr<DocumentWindow>> windows_;
    std::vector<std::unique_ptr<Gtk::MessageDialog>> dialogs_;
    Glib::RefPtr<Gtk::FileChooserNative> openChooser_;
    std::vector<guint> signalSources_;
};

}  // namespace kit
