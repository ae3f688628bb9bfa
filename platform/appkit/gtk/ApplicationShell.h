#pragma once

#include <gtkmm.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/appkit/Alert.h"
#include "platform/appkit/ApplicationDescription.h"
#include "platform/appkit/NSBundle.h"
#include "platform/appkit/NSDocumentController.h"
#include "platform/appkit/gtk/DocumentWindowHost.h"
#include "platform/appkit/gtk/LaunchDirectory.h"
#include "platform/appkit/gtk/MenuBar.h"

namespace kit {

class DocumentWindow;

/// The application loop of a document-based program on gtkmm: one window per document,
/// the menu bar and shortcuts of the application description, opening files from the
/// command line and from the Open dialog, the about dialog, and errors reported in a dialog
/// and as one line on standard error. It is unique on the session bus: a second launch
/// hands its files, or its new document, to the instance already running, and ends; what
/// that makes in the current directory goes to the directory of the launch that asked for
/// it. Without a session bus every launch is an instance of its own.
class ApplicationShell : public Gtk::Application, public DocumentWindowHost {
  public:
    /// Both must outlive the shell.
    static Glib::RefPtr<ApplicationShell> create(const ApplicationDescription& description,
                                                 std::optional<MenuBar> menus,
                                                 const NSBundle& bundle);
    ~ApplicationShell() override;

    /// Opens a new untitled document in a window of its own.
    void newDocument();
    /// Opens the file as a document in a window of its own, or raises the window of the
    /// document that already shows it, and puts it among the desktop's recently used files.
    /// A file that cannot be opened is reported, and the other windows stay. Returns whether
    /// the file is open now.
    bool openDocument(const std::filesystem::path& file);
    /// Asks for files to open.
    void chooseDocumentsToOpen(Gtk::Window* parent);
    /// Tells the user what went wrong: an alert over `parent`, or over the document window
    /// used last when that is null, and its line on standard error.
    void report(const Alert& alert, Gtk::Window* parent) override;

    const ApplicationDescription& description() const { return controller_.description(); }
    const std::vector<DocumentTypeDescription>& documentTypes() const override {
        return description().documentTypes;
    }
    const DocumentTypeDescription* typeForFile(const std::filesystem::path& file) const override {
        return description().typeForFile(file);
    }
    /// The commands of the menu bar.
    const std::vector<MenuCommand>& commands() const override;

  protected:
    ApplicationShell(const ApplicationDescription& description, std::optional<MenuBar> menus,
                     const NSBundle& bundle);
    void on_startup() override;
    void on_activate() override;
    void on_open(const type_vec_files& files, const Glib::ustring& hint) override;
    void before_emit_vfunc(const Glib::VariantBase& platform_data) override;
    void after_emit_vfunc(const Glib::VariantBase& platform_data) override;

  private:
    void show(OpenedDocument opened);
    void forget(DocumentWindow* window);
    DocumentWindow* windowShowing(const NSDocument& document);
    Gtk::Window* lastDocumentWindow();
    void showAbout();

    NSDocumentController controller_;
    std::optional<MenuBar> menus_;
    std::vector<std::unique_ptr<DocumentWindow>> windows_;
    std::vector<std::unique_ptr<Gtk::MessageDialog>> dialogs_;
    std::unique_ptr<Gtk::AboutDialog> about_;
    LaunchDirectory launchDirectory_;
    Glib::RefPtr<Gtk::FileChooserNative> openChooser_;
};

}  // namespace kit
