#pragma once

#include <string>
#include <vector>

#include "platform/appkit/ApplicationDescription.h"

namespace Gio {
class MenuModel;
}
namespace Gtk {
class Application;
}

namespace kit {

/// The toolkit's name for a shell action: "app.new", "win.save".
std::string toolkitAction(const std::string& action);

/// The toolkit's spelling of a shortcut: "Shift+Ctrl+S" is "<Shift><Control>s". Empty for
/// a shortcut it cannot spell.
std::string toolkitAccelerator(const std::string& shortcut);

/// One command of a menu bar, as the shortcuts window and the accelerators see it.
struct MenuCommand {
    std::string menu;         ///< the title of the menu of the bar that holds it
    std::string label;        ///< with its mnemonic underscore
    std::string action;       ///< the toolkit's action name ("app.new")
    std::string accelerator;  ///< the toolkit's spelling, or empty
};

/// Every command of the bar's menus and of their sections and submenus, in menu order.
std::vector<MenuCommand> menuCommands(const Gio::MenuModel& bar);

/// Makes the menus the application's menu bar, and their shortcuts its accelerators;
/// returns the bar's commands.
std::vector<MenuCommand> installMenuBar(Gtk::Application& application,
                                        const std::vector<MenuDescription>& menus);

}  // namespace kit
