#include <gtest/gtest.h>

#include "platform/appkit/gtk/MenuBar.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

// A bar of `menus`, which are <submenu> elements, one a line.
std::string bar(const std::string& menus) {
    return "<interface>\n<menu id=\"menubar\">\n" + menus + "</menu>\n</interface>\n";
}

std::string item(const std::string& label, const std::string& action,
                 const std::string& accel = "") {
    return "<item><attribute name=\"label\">" + label + "</attribute><attribute name=\"action\">" +
           action + "</attribute>" +
           (accel.empty() ? "" : "<attribute name=\"accel\">" + accel + "</attribute>") +
           "</item>\n";
}

// Items in sections and in a submenu of a menu are the menu's commands, in the text's order,
// each with its line.
TEST(MenuBarTest, ListsTheCommandsOfEveryMenuSectionAndSubmenuWithTheirLines) {
    // The items lie on lines 4, 6, 9 and 13.
    const std::string xml = bar(
        "<submenu><attribute name=\"label\">_File</attribute>\n" +
        item("_New", "app.new", "&lt;Control&gt;n") +
        "<submenu><attribute name=\"label\">_Recent</attribute>\n" + item("_Open…", "app.open") +
        "</submenu>\n<section>\n" + item("_Quit", "app.quit", "&lt;Control&gt;q") +
        "</section>\n</submenu>\n<submenu><attribute name=\"label\">_Help</attribute>\n" +
        item("_About", "app.about") + "</submenu>\n");
    const MenuBar menus = required(MenuBar::load(xml));
    std::vector<std::string> listed;
    for (const MenuCommand& c : menus.commands()) {
        listed.push_back(std::to_string(c.line) + " " + c.menu + " " + c.label + " " + c.action +
                         " " + c.accelerator);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "4 _File _New app.new <Control>n", "6 _File _Open… app.open ",
                          "9 _File _Quit app.quit <Control>q", "13 _Help _About app.about "}))
        << xml;
    EXPECT_EQ(menus.model()->get_n_items(), 2);
}

TEST(MenuBarTest, RefusesWhatTheShellCannotServeNamingTheLine) {
    const std::string file = "<submenu><attribute name=\"label\">_File</attribute>\n";
    const struct {
        std::string xml;
        const char* message;
    } cases[] = {
        {bar(file + item("_Print", "app.print") + "</submenu>\n"),
         "line 4: the shell has no action \u201capp.print\u201d"},
        {bar(file + item("_New", "app.new", "&lt;Control&gt;nosuchkey") + "</submenu>\n"),
         "line 4: \u201c<Control>nosuchkey\u201d is no accelerator the toolkit can read"},
        {bar(file + "<bogus/>\n</submenu>\n"),
         "line 4: Element <bogus> not allowed inside <submenu>"},
        {"<interface>\n<menu id=\"menubar\">\n<item>\n</menu>\n</interface>\n",
         "Error on line 4 char 8: Element \u201cmenu\u201d was closed, but the currently open "
         "element is \u201citem\u201d"},
        {"<interface>\n<menu id=\"other\"/>\n</interface>\n", "no menu \u201cmenubar\u201d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(MenuBar::load(c.xml)), c.message) << c.xml;
    }
}

}  // namespace

}  // namespace kit::test
