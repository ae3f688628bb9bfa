#pragma once

#include <string>
#include <vector>

#include "platform/appkit/ApplicationDescription.h"

namespace Gtk {
class Application;
}

namespace kit {

/// The toolkit's name for a shell action: "app.new", "win.save".
std::string toolkitAction(const std::string& action);

/// The toolkit's spelling of a shortcut: "Shift+Ctrl+S" is "<Shift><Control>s". Empty for
/// a shortcut it cannot spell.
std::string toolkitAccelerator(const std::string& shortcut);

/// Makes the menus the application's menu bar, and their shortcuts its accelerators.
void installMenuBar(Gtk::Application& application, const std::vector<MenuDescription>& menus);

}  // namespace kit
