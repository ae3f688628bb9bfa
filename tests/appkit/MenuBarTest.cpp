#include <gtest/gtest.h>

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
                 {"", ""},
                 {"Ctrl+", ""},
                 {"Hyper+N", ""},
                 {"F1", "F1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(toolkitAccelerator(c.shortcut), c.accelerator) << c.shortcut;
    }
}

}  // namespace

}  // namespace kit::test
