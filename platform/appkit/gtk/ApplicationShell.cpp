#include "platform/appkit/gtk/ApplicationShell.h"

#include <glib-unix.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/appkit/gtk/DocumentWindow.h"
#include "platform/appkit/gtk/MenuBar.h"

namespace kit {

namespace {

gboolean quitOnSignal(gpointer application) {
    static_cast<ApplicationShell*>(application)->quit();
    return G_SOURCE_CONTINUE;
}

std::string capitalised(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

Glib::RefPtr<ApplicationShell> ApplicationShell::create(const ApplicationDescription& description,
                                                        const NSBundle& bundle) {
    return Glib::make_refptr_for_instance(new ApplicationShell(description, bundle));
}

ApplicationShell::ApplicationShell(const ApplicationDescription& description,
                                   const NSBundle& bundle)
    : Gtk::Application(description.identifier,
                       Gio::Application::Flags::NON_UNIQUE | Gio::Application::Flags::HANDLES_OPEN),
      controller_(description, bundle) {
    Glib::set_application_name(description.name.c_str());
}

ApplicationShell::~ApplicationShell() {
    for (guint source : signalSources_) g_source_remove(source);
}

void ApplicationShell::on_startup() {
    Gtk::Application::on_startup();
    // Desktops install the application's icon under its identifier.
    Gtk::Window::set_default_icon_name(description().identifier);
    add_action("new", [this] { newDocument(); });
    add_action("open", [this] { chooseDocumentsToOpen(get_active_window()); });
    add_action("quit", [this] { quit(); });
    installMenuBar(*this, description().menus);
    for (int signal : {SIGINT, SIGTERM}) {
        signalSources_.push_back(g_unix_signal_add(signal, quitOnSignal, this));
    }
}

void ApplicationShell::on_activate() {
    newDocument();
}

void ApplicationShell::on_open(const type_vec_files& files, const Glib::ustring&) {
    for (const Glib::RefPtr<Gio::File>& file : files) {
        const std::string path = file->get_path();
        if (path.empty()) {
            reportError("cannot open \"" + file->get_uri() + "\": it is not a local file",
                        get_active_window());
        } else {
            openDocument(path);
        }
    }
}

void ApplicationShell::newDocument() {
    show(controller_.openUntitledDocument());
}

void ApplicationShell::openDocument(const std::filesystem::path& file) {
    show(controller_.openDocumentWithContentsOfFile(file));
}

void ApplicationShell::show(Result<OpenedDocument> opened) {
    if (!opened) return reportError(opened.error().message, get_active_window());

    auto window = std::make_unique<DocumentWindow>(*this, *std::move(opened));
    DocumentWindow* shown = window.get();
    windows_.push_back(std::move(window));
    add_window(*shown);
    // A closed window goes once its own signal has been handled, and its view with it.
    shown->signal_hide().connect(
        [this, shown] { Glib::signal_idle().connect_once([this, shown] { forget(shown); }); });
    shown->present();
}

void ApplicationShell::forget(DocumentWindow* window) {
    std::erase_if(windows_, [window](const auto& w) { return w.get() == window; });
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
    openChooser_->signal_response().connect([this](int response) {
        if (response == Gtk::ResponseType::ACCEPT) {
            // The list holds GFile implementations that the C++ binding cannot wrap as
            // objects, only through their interface.
            const Glib::RefPtr<Gio::ListModel> files = openChooser_->get_files();
            for (guint i = 0; i < files->get_n_items(); ++i) {
                openDocument(
                    Glib::wrap(G_FILE(g_list_model_get_item(files->gobj(), i)))->get_path());
            }
        }
        openChooser_.reset();
    });
    openChooser_->show();
}

void ApplicationShell::reportError(const std::string& message, Gtk::Window* parent) {
    std::cerr << Glib::get_prgname() << ": " << message << std::endl;
    auto dialog = std::make_unique<Gtk::MessageDialog>(
        capitalised(message), false, Gtk::MessageType::ERROR, Gtk::ButtonsType::OK, true);
    Gtk::MessageDialog* shown = dialog.get();
    dialogs_.push_back(std::move(dialog));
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
