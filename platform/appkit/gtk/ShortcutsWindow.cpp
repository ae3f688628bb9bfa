#include "platform/appkit/gtk/ShortcutsWindow.h"

#include <glibmm/markup.h>
#include <gtkmm/builder.h>

namespace kit {

namespace {

constexpr const char* windowId = "shortcuts";

std::string property(const char* name, const std::string& value) {
    return "<property name=\"" + std::string(name) + "\">" + Glib::Markup::escape_text(value) +
           "</property>";
}

}  // namespace

std::string plainLabel(const std::string& label) {
    std::string plain;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // "__" is a literal underscore; a single one marks the mnemonic.
        if (label[i] != '_') {
            plain += label[i];
        } else if (i + 1 < label.size() && label[i + 1] == '_') {
            plain += '_';
            ++i;
        }
    }
    for (const std::string ellipsis : {"…", "..."}) {
        if (plain.ends_with(ellipsis)) plain.resize(plain.size() - ellipsis.size());
    }
    return plain;
}

std::string shortcutsWindowDescription(const std::vector<MenuCommand>& commands) {
    std::string groups;
    std::string group;  // the menu of the group being written
    bool open = false;
    for (const MenuCommand& command : commands) {
        if (command.accelerator.empty()) continue;
        if (!open || command.menu != group) {
            if (open) groups += "</object></child>";
            groups += "<child><object class=\"GtkShortcutsGroup\">" +
                      property("title", plainLabel(command.menu));
            group = command.menu;
            open = true;
        }
        groups += "<child><object class=\"GtkShortcutsShortcut\">" +
                  property("title", plainLabel(command.label)) +
                  property("accelerator", command.accelerator) + "</object></child>";
    }
    if (open) groups += "</object></child>";
    return std::string("<interface><object class=\"GtkShortcutsWindow\" id=\"") + windowId + "\">" +
           property("modal", "true") + property("title", "Keyboard Shortcuts") +
           "<child><object class=\"GtkShortcutsSection\">" + property("section-name", "shortcuts") +
           groups + "</object></child></object></interface>";
}

std::unique_ptr<Gtk::ShortcutsWindow> makeShortcutsWindow(
    const std::vector<MenuCommand>& commands) {
    auto builder = Gtk::Builder::create_from_string(shortcutsWindowDescription(commands));
    // A window that a builder makes is its caller's to delete.
    return std::unique_ptr<Gtk::ShortcutsWindow>(
        builder->get_widget<Gtk::ShortcutsWindow>(windowId));
}

}  // namespace kit
