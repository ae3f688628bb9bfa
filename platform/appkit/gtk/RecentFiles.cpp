#include "platform/appkit/gtk/RecentFiles.h"

#include <giomm/contenttype.h>
#include <giomm/file.h>
#include <glibmm/miscutils.h>
#include <gtkmm/recentmanager.h>

#include "platform/appkit/gtk/ShownFileName.h"

namespace kit {

namespace {
std::string uri(const std::filesystem::path& file) {
    return Gio::File::create_for_path(file.string())->get_uri();
}
}  // namespace

void RecentFiles::add(const std::filesystem::path& file) {
    // What the toolkit's add_item gives, but for the name: lists show it, and the toolkit
    // would take the name's bytes as they are.
    Gtk::RecentManager::Data data;
    data.display_name = shownFileName(file);
    bool uncertain = false;
    data.mime_type = Gio::content_type_get_mime_type(
        Gio::content_type_guess(file.string(), nullptr, 0, uncertain));
    data.app_name = Glib::get_application_name();
    data.app_exec = Glib::get_prgname() + " %u";
    data.is_private = false;
    Gtk::RecentManager::get_default()->add_item(uri(file), data);
}

RecentFiles::Snapshot RecentFiles::snapshot() {
    Snapshot uris;
    for (const auto& item : Gtk::RecentManager::get_default()->get_items())
        uris.insert(item->get_uri());
    return uris;
}

void RecentFiles::forgetFailed(const std::filesystem::path& file, const Snapshot& beforeDialog) {
    const std::string failed = uri(file);
    auto manager = Gtk::RecentManager::get_default();
    if (!beforeDialog.contains(failed) && manager->has_item(failed)) manager->remove_item(failed);
}

}  // namespace kit
