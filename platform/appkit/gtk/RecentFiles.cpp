#include "platform/appkit/gtk/RecentFiles.h"

#include <giomm/file.h>
#include <gtkmm/recentmanager.h>

namespace kit {

namespace {
std::string uri(const std::filesystem::path& file) {
    return Gio::File::create_for_path(file.string())->get_uri();
}
}  // namespace

void RecentFiles::add(const std::filesystem::path& file) {
    Gtk::RecentManager::get_default()->add_item(uri(file));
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
