#pragma once

#include <gtkmm/shortcutswindow.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/appkit/gtk/MenuBar.h"

namespace kit {

/// A label as a list shows it: without its mnemonic underscores, nor the ellipsis that says
/// a dialog follows ("Save _As…" is "Save As").
std::string plainLabel(const std::string& label);

/// The toolkit's builder description of a keyboard-shortcuts window: every command that has
/// an accelerator, in a group per menu, in menu order.
std::string shortcutsWindowDescription(const std::vector<MenuCommand>& commands);

/// A keyboard-shortcuts window for those commands, to be a window's help overlay.
std::unique_ptr<Gtk::ShortcutsWindow> makeShortcutsWindow(const std::vector<MenuCommand>& commands);

}  // namespace kit
