#include "platform/appkit/gtk/MenuBar.h"

#include <gdk/gdk.h>
#include <giomm/menu.h>
#include <giomm/menumodel.h>
#include <gtkmm/application.h>

#include <cctype>
#include <map>

namespace kit {

namespace {

const std::map<std::string, std::string> modifiers = {
    {"Ctrl", "<Control>"}, {"Shift", "<Shift>"}, {"Alt", "<Alt>"}, {"Super", "<Super>"}};

// The toolkit knows a key by its name: a letter by itself, "?" as "question".
std::string keyName(char key) {
    if (std::isalnum(static_cast<unsigned char>(key)))
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key))));
    const char* name = gdk_keyval_name(gdk_unicode_to_keyval(static_cast<unsigned char>(key)));
    return name ? name : "";
}

std::string stringAttribute(const Gio::MenuModel& model, int item, const char* name) {
    gchar* value = nullptr;
    auto* menu = const_cast<GMenuModel*>(model.gobj());
    if (!g_menu_model_get_item_attribute(menu, item, name, "s", &value)) return {};
    std::string result = value;
    g_free(value);
    return result;
}

void collect(const Gio::MenuModel& model, const std::string& menu,
             std::vector<MenuCommand>& commands) {
    for (int i = 0; i < model.get_n_items(); ++i) {
        const std::string label = stringAttribute(model, i, G_MENU_ATTRIBUTE_LABEL);
        const std::string action = stringAttribute(model, i, G_MENU_ATTRIBUTE_ACTION);
        if (!action.empty()) {
            commands.push_back({menu, label, action, stringAttribute(model, i, "accel")});
        }
        if (auto section = model.get_item_link(i, Gio::MenuModel::Link::SECTION)) {
            collect(*section, menu, commands);
        }
        if (auto submenu = model.get_item_link(i, Gio::MenuModel::Link::SUBMENU)) {
            collect(*submenu, menu.empty() ? label : menu, commands);
        }
    }
}

}  // namespace

std::string toolkitAction(const std::string& action) {
    // The shortcuts window is each window's own (its help overlay), as are the actions on
    // one document; the others belong to the application.
    if (action == "shortcuts") return "win.show-help-overlay";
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
                const std::string key = keyName(part[0]);
                return key.empty() ? std::string() : accelerator + key;
            }
            return accelerator + part;
        }
        const auto modifier = modifiers.find(part);
        if (modifier == modifiers.end()) return {};
        accelerator += modifier->second;
        start = plus + 1;
    }
}

std::vector<MenuCommand> menuCommands(const Gio::MenuModel& bar) {
    std::vector<MenuCommand> commands;
    collect(bar, {}, commands);
    return commands;
}

std::vector<MenuCommand> installMenuBar(Gtk::Application& application,
                                        const std::vector<MenuDescription>& menus) {
    auto bar = Gio::Menu::create();
    for (const MenuDescription& menu : menus) {
        auto section = Gio::Menu::create();
        for (const MenuItemDescription& item : menu.items) {
            auto entry = Gio::MenuItem::create(item.label, toolkitAction(item.action));
            const std::string accelerator = toolkitAccelerator(item.shortcut);
            if (!accelerator.empty())
                entry->set_attribute_value("accel",
                                           Glib::Variant<Glib::ustring>::create(accelerator));
            section->append_item(entry);
        }
        bar->append_submenu(menu.title, section);
    }
    std::vector<MenuCommand> commands = menuCommands(*bar);
    for (const MenuCommand& command : commands) {
        if (!command.accelerator.empty())
            application.set_accel_for_action(command.action, command.accelerator);
    }
    application.set_menubar(bar);
    return commands;
}

}  // namespace kit
