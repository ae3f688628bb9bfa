#include <gtest/gtest.h>

#include <giomm.h>

#include "platform/appkit/gtk/MenuBar.h"

namespace kit::test {

namespace {

TEST(MenuBarTest, SpellsShortcutsTheToolkitsWay) {
    const struct {
        const char* shortcut;
        const char* accelerator;
    } cases[] = {{"Ctrl+N", "<Control>n"},
                 {"Shift+Ctrl+S", "<Shift><Control>s"},
                 {"Alt+F4", "<Alt>F4"},
                 {"Super+q", "<Super>q"},
                 {"Ctrl+?", "<Control>question"},  // the toolkit knows the key by its name
                 {"Ctrl+/", "<Control>slash"},
                 {"", ""},
                 {"Ctrl+", ""},
                 {"Hyper+N", ""},
                 {"F1", "F1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(toolkitAccelerator(c.shortcut), c.accelerator) << c.shortcut;
    }
}

// The commands of a bar whose menus hold sections and a submenu: every one with its menu.
TEST(MenuBarTest, ListsTheCommandsOfEveryMenuSectionAndSubmenu) {
    Gio::init();
    auto recent = Gio::Menu::create();
    recent->append("_Clear", "app.clear");
    auto file = Gio::Menu::create();
    auto item = Gio::MenuItem::create("_New", "app.new");
    item->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create("<Control>n"));
    file->append_item(item);
    file->append_submenu("_Recent", recent);
    auto section = Gio::Menu::create();
    section->append("_Quit", "app.quit");
    file->append_section(section);
    auto help = Gio::Menu::create();
    help->append("_About", "app.about");
    auto bar = Gio::Menu::create();
    bar->append_submenu("_File", file);
    bar->append_submenu("_Help", help);

    std::vector<std::string> listed;
    for (const MenuCommand& c : menuCommands(*bar)) {
        listed.push_back(c.menu + " " + c.label + " " + c.action + " " + c.accelerator);
    }
    EXPECT_EQ(listed,
              (std::vector<std::string>{"_File _New app.new <Control>n", "_File _Clear app.clear ",
                                        "_File _Quit app.quit ", "_Help _About app.about "}));
}

}  // namespace

}  // namespace kit::test
