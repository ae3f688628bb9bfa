#include "platform/appkit/gtk/MenuBar.h"

#include <giomm/menu.h>
#include <gtkmm/application.h>

#include <cctype>
#include <map>

namespace kit {

namespace {
const std::map<std::string, std::string> modifiers = {
    {"Ctrl", "<Control>"}, {"Shift", "<Shift>"}, {"Alt", "<Alt>"}, {"Super", "<Super>"}};
}

std::string toolkitAction(const std::string& action) {
    // Actions on one document belong to its window, the others to the application.
    const bool perWindow = action == "save" || action == "save-as" || action == "close";
    return (perWindow ? "win." : "app.") + action;
}

std::string toolkitAccelerator(const std::string& shortcut) {
    std::string accelerator;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = shortcut.find('+', start);
        const std::string part = shortcut.substr(start, plus - start);
        if (plus == std::string::npos) {
            if (part.empty()) return {};
            if (part.size() == 1) {
                return accelerator +
                       static_cast<char>(std::tolower(static_cast<unsigned char>(part[0])));
            }
            return accelerator + part;
        }
        const auto modifier = modifiers.find(part);
        if (modifier == modifiers.end()) return {};
        accelerator += modifier->second;
        start = plus + 1;
    }
}

void installMenuBar(Gtk::Application& application, const std::vector<MenuDescription>& menus) {
    auto bar = Gio::Menu::create();
    for (const MenuDescription& menu : menus) {
        auto section = Gio::Menu::create();
        for (const MenuItemDescription& item : menu.items) {
            const std::string action = toolkitAction(item.action);
            section->append(item.label, action);
            const std::string accelerator = toolkitAccelerator(item.shortcut);
            if (!accelerator.empty()) application.set_accel_for_action(action, accelerator);
        }
        bar->append_submenu(menu.title, section);
    }
    application.set_menubar(bar);
}

}  // namespace kit
