#include "platform/appkit/gtk/DocumentWindow.h"

#include "platform/appkit/gtk/RecentFiles.h"
#include "platform/appkit/gtk/ShortcutsWindow.h"
#include "platform/appkit/gtk/ShownFileName.h"

namespace kit {

DocumentWindow::DocumentWindow(DocumentWindowHost& host, OpenedDocument opened)
    : host_(host),
      opened_(std::move(opened)),
      area_(opened_.windowController->takeContentView()),
      shortcuts_(makeShortcutsWindow(host.commands())) {
    set_title(shownDocumentName(document()));
    set_show_menubar(true);
    set_child(area_);
    set_help_overlay(*shortcuts_);
    add_action("save", sigc::mem_fun(*this, &DocumentWindow::save));
    add_action("save-as", sigc::mem_fun(*this, &DocumentWindow::saveAs));
    add_action("close", [this] { close(); });
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::save() {
    if (document().fileName().empty()) return saveAs();
    saveTo(document().fileName());
}

void DocumentWindow::saveAs() {
    saveChooser_ = Gtk::FileChooserNative::create("Save As", *this, Gtk::FileChooser::Action::SAVE,
                                                  "_Save", "_Cancel");
    saveChooser_->set_modal(true);
    // The types a document is saved as are those it edits; "any file" is no type to save.
    // A new document's name gets the extension of the first, the type of new documents.
    std::string extension;
    for (const DocumentTypeDescription& type : host_.documentTypes()) {
        if (type.role != DocumentTypeDescription::Role::editor) continue;
        auto filter = Gtk::FileFilter::create();
        filter->set_name(type.name);
        for (const std::string& e : type.extensions) {
            if (e == "*") continue;
            filter->add_pattern("*." + e);
            if (extension.empty()) extension = "." + e;
        }
        saveChooser_->add_filter(filter);
    }
    if (document().fileName().empty()) {
        saveChooser_->set_current_name(document().displayName() + extension);
    } else {
        saveChooser_->set_file(Gio::File::create_for_path(document().fileName()));
    }
    saveChooser_->signal_response().connect([this, recent = RecentFiles::snapshot()](int response) {
        if (response == Gtk::ResponseType::ACCEPT) {
            const std::filesystem::path file = saveChooser_->get_file()->get_path();
            if (!saveTo(file)) RecentFiles::forgetFailed(file, recent);
        }
        saveChooser_.reset();
    });
    saveChooser_->show();
}

bool DocumentWindow::saveTo(const std::filesystem::path& file) {
    const DocumentTypeDescription* type = host_.typeForFile(file);
    const std::string typeName = type ? type->name : document().fileType();
    if (const Result<void> saved = document().writeToFile(file, typeName); !saved) {
        host_.report(Alert::cannotSave(file, shownFileName(file), saved.error().message), this);
        return false;
    }
    set_title(shownDocumentName(document()));
    RecentFiles::add(file);
    return true;
}

}  // namespace kit
