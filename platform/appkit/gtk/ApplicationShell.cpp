#include "platform/appkit/gtk/ApplicationShell.h"

#include <algorithm>
#include <iostream>

#include "platform/appkit/gtk/AboutDialog.h"
#include "platform/appkit/gtk/DocumentWindow.h"
#include "platform/appkit/gtk/RecentFiles.h"
#include "platform/appkit/gtk/ShownFileName.h"

namespace kit {

Glib::RefPtr<ApplicationShell> ApplicationShell::create(const ApplicationDescription& description,
                                                        std::optional<MenuBar> menus,
                                                        const NSBundle& bundle) {
    return Glib::make_refptr_for_instance(
        new ApplicationShell(description, std::move(menus), bundle));
}

ApplicationShell::ApplicationShell(const ApplicationDescription& description,
                                   std::optional<MenuBar> menus, const NSBundle& bundle)
    : Gtk::Application(description.identifier, Gio::Application::Flags::HANDLES_OPEN),
      controller_(description, bundle),
      menus_(std::move(menus)) {
    Glib::set_application_name(description.name.c_str());
}

ApplicationShell::~ApplicationShell() = default;

void ApplicationShell::on_startup() {
    Gtk::Application::on_startup();
    // Desktops install the application's icon under its identifier.
    Gtk::Window::set_default_icon_name(description().identifier);
    add_action("new", [this] { newDocument(); });
    add_action("open", [this] { chooseDocumentsToOpen(lastDocumentWindow()); });
    add_action("about", [this] { showAbout(); });
    add_action("quit", [this] { quit(); });
    // A closed window leaves the application, and its document the controller at once: a
    // key already on its way may make a new document, which takes the closed one's number.
    // The window goes, and its document and view with it, once the signal that closed it
    // has been handled.
    signal_window_removed().connect([this](Gtk::Window* window) {
        if (auto* document = dynamic_cast<DocumentWindow*>(window)) {
            controller_.removeDocument(document->document());
            Glib::signal_idle().connect_once([this, document] { forget(document); });
        }
    });
    if (menus_) menus_->install(*this);
}

void ApplicationShell::on_activate() {
    newDocument();
}

void ApplicationShell::before_emit_vfunc(const Glib::VariantBase& platform_data) {
    Gtk::Application::before_emit_vfunc(platform_data);
    // Only a request from another launch comes through here, with that launch's directory.
    const char* directory = nullptr;
    if (g_variant_lookup(const_cast<GVariant*>(platform_data.gobj()), "cwd", "^&ay", &directory))
        launchDirectory_.enter(directory);
}

void ApplicationShell::after_emit_vfunc(const Glib::VariantBase& platform_data) {
    launchDirectory_.leave();
    Gtk::Application::after_emit_vfunc(platform_data);
}

void ApplicationShell::on_open(const type_vec_files& files, const Glib::ustring&) {
    for (const Glib::RefPtr<Gio::File>& file : files) {
        const std::string path = file->get_path();
        if (path.empty()) {
            const std::string uri = file->get_uri();
            report(Alert::cannotOpen(uri, shownFileName(uri), "it is not a local file"), nullptr);
        } else {
            openDocument(path);
        }
    }
}

void ApplicationShell::newDocument() {
    Result<OpenedDocument> opened = controller_.openUntitledDocument();
    if (!opened) return report(Alert::cannotCreate(opened.error().message), nullptr);
    show(*std::move(opened));
}

bool ApplicationShell::openDocument(const std::filesystem::path& file) {
    if (const NSDocument* open = controller_.documentForFile(file)) {
        if (DocumentWindow* window = windowShowing(*open)) window->present();
    } else {
        Result<OpenedDocument> opened = controller_.openDocumentWithContentsOfFile(file);
        if (!opened) {
            report(Alert::cannotOpen(file, shownFileName(file), opened.error().message), nullptr);
            return false;
        }
        show(*std::move(opened));
    }
    RecentFiles::add(file);
    return true;
}

void ApplicationShell::show(OpenedDocument opened) {
    auto window = std::make_unique<DocumentWindow>(*this, std::move(opened));
    DocumentWindow* shown = window.get();
    windows_.push_back(std::move(window));
    controller_.addDocument(shown->document());
    add_window(*shown);
    shown->present();
}

void ApplicationShell::forget(DocumentWindow* window) {
    std::erase_if(windows_, [window](const auto& w) { return w.get() == window; });
}

const std::vector<MenuCommand>& ApplicationShell::commands() const {
    static const std::vector<MenuCommand> none;
    return menus_ ? menus_->commands() : none;
}

DocumentWindow* ApplicationShell::windowShowing(const NSDocument& document) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const auto& w) { return &w->document() == &document; });
    return found == windows_.end() ? nullptr : found->get();
}

Gtk::Window* ApplicationShell::lastDocumentWindow() {
    // The application lists its windows in the order they were last used, dialogs too.
    for (Gtk::Window* window : get_windows()) {
        if (auto* document = dynamic_cast<DocumentWindow*>(window);
            document && document->is_visible())
            return document;
    }
    return nullptr;
}

void ApplicationShell::chooseDocumentsToOpen(Gtk::Window* parent) {
    openChooser_ =
        Gtk::FileChooserNative::create("Open", Gtk::FileChooser::Action::OPEN, "_Open", "_Cancel");
    if (parent) openChooser_->set_transient_for(*parent);
    openChooser_->set_modal(true);
    openChooser_->set_select_multiple(true);
    for (const DocumentTypeDescription& type : description().documentTypes) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name(type.name);
        bool anyFile = false;
        for (const std::string& extension : type.extensions) {
            anyFile = anyFile || extension == "*";
            filter->add_pattern(extension == "*" ? "*" : "*." + extension);
        }
        openChooser_->add_filter(filter);
        if (anyFile) openChooser_->set_filter(filter);  // every file opens, so show them all
    }
    openChooser_->signal_response().connect([this, recent = RecentFiles::snapshot()](int response) {
        if (response == Gtk::ResponseType::ACCEPT) {
            // The list holds GFile implementations that the C++ binding cannot wrap as
            // objects, only through their interface.
            const Glib::RefPtr<Gio::ListModel> files = openChooser_->get_files();
            for (guint i = 0; i < files->get_n_items(); ++i) {
                const std::string path =
                    Glib::wrap(G_FILE(g_list_model_get_item(files->gobj(), i)))->get_path();
                if (!openDocument(path)) RecentFiles::forgetFailed(path, recent);
            }
        }
        openChooser_.reset();
    });
    openChooser_->show();
}

void ApplicationShell::showAbout() {
    if (!about_) {
        about_ = makeAboutDialog(description());
        add_window(*about_);
    }
    if (Gtk::Window* parent = lastDocumentWindow()) about_->set_transient_for(*parent);
    about_->present();
}

void ApplicationShell::report(const Alert& alert, Gtk::Window* parent) {
    std::cerr << Glib::get_prgname() << ": " << alert.line << std::endl;
    if (!parent) parent = lastDocumentWindow();
    auto dialog = std::make_unique<Gtk::MessageDialog>(
        alert.heading, false, Gtk::MessageType::ERROR, Gtk::ButtonsType::OK, true);
    Gtk::MessageDialog* shown = dialog.get();
    dialogs_.push_back(std::move(dialog));
    shown->set_secondary_text(alert.detail);
    // Alerts show no title; the window's name is for window lists and assistive tools.
    shown->set_title(alert.heading);
    if (parent) shown->set_transient_for(*parent);
    shown->set_hide_on_close(true);
    add_window(*shown);
    shown->signal_response().connect([shown](int) { shown->hide(); });
    shown->signal_hide().connect([this, shown] {
        Glib::signal_idle().connect_once([this, shown] {
            std::erase_if(dialogs_, [shown](const auto& d) { return d.get() == shown; });
        });
    });
    shown->present();
}

}  // namespace kit
