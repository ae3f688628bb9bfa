#pragma once

#include <giomm/menumodel.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace Gtk {
class Application;
}

namespace kit {

/// The actions that the shell provides for menu items, by the toolkit's names: "app.new",
/// "win.save", "win.show-help-overlay" (the keyboard-shortcuts window).
const std::vector<std::string>& shellActions();

/// One command of a menu bar, as the shortcuts window and the accelerators see it.
struct MenuCommand {
    std::string menu;         ///< the title of the menu of the bar that holds it
    std::string label;        ///< with its mnemonic underscore
    std::string action;       ///< the toolkit's action name ("app.new")
    std::string accelerator;  ///< the toolkit's spelling ("<Control>n"), or empty
    int line = 0;             ///< where the menus' text describes it, from 1; 0 when unknown
};

/// The application's menu bar, read from GMenu XML by the toolkit's builder
/// (docs/descriptions.md): the menu "menubar", whose submenus are the bar's menus, and whose
/// items name the shell's actions and may give their shortcut as the attribute "accel".
class MenuBar {
  public:
    /// Reads the XML. An error, one line naming the line of the text where it can, for XML
    /// that the builder refuses, no menu "menubar", an item whose action the shell does not
    /// have, or an accelerator that the toolkit cannot read.
    static Result<MenuBar> load(std::string_view xml);

    const Glib::RefPtr<Gio::MenuModel>& model() const { return model_; }
    /// Every command of the bar's menus and of their sections and submenus, in menu order.
    const std::vector<MenuCommand>& commands() const { return commands_; }

    /// Makes it the application's menu bar, and its items' accelerators the application's.
    void install(Gtk::Application& application) const;

  private:
    MenuBar(Glib::RefPtr<Gio::MenuModel> model, std::vector<MenuCommand> commands)
        : model_(std::move(model)), commands_(std::move(commands)) {}

    Glib::RefPtr<Gio::MenuModel> model_;
    std::vector<MenuCommand> commands_;
};

}  // namespace kit
