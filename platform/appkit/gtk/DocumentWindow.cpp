#include "platform/appkit/gtk/DocumentWindow.h"

namespace kit {

DocumentWindow::DocumentWindow(DocumentWindowHost& host, OpenedDocument opened)
    : host_(host), opened_(std::move(opened)), area_(opened_.windowController->takeContentView()) {
    set_title(document().displayName());
    set_show_menubar(true);
    set_child(area_);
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
    saveChooser_->set_current_name(document().displayName());
    saveChooser_->signal_response().connect([this](int response) {
        if (response == Gtk::ResponseType::ACCEPT) saveTo(saveChooser_->get_file()->get_path());
        saveChooser_.reset();
    });
    saveChooser_->show();
}

void DocumentWindow::saveTo(const std::filesystem::path& file) {
    const DocumentTypeDescription* type = host_.typeForFile(file);
    const std::string typeName = type ? type->name : document().fileType();
    const Result<void> saved = document().writeToFile(file, typeName);
    if (!saved) return host_.reportError(saved.error().message, this);
    set_title(document().displayName());
}

}  // namespace kit
