#include <gtest/gtest.h>

#include "tools/xscreensaver/HackCommand.h"

namespace kit {

namespace {

using Arguments = std::vector<std::string>;

TEST(HackCommand, PassesTheHostsOptionsOnAndDropsWhatOnlyOtherHacksNeed) {
    struct Case {
        Arguments arguments;
        Arguments host;
        std::optional<std::string> display;
    };
    const std::vector<Case> cases = {
        {{}, {"quenridge"}, {}},
        {{"--root", "--window-id", "0x400001", "--fps", "--delay", "20000"},
         {"quenridge", "--root", "--window-id", "0x400001", "--fps", "--delay", "20000"},
         {}},
        {{"-root", "-install", "-mono", "-visual", "default", "--visual=TrueColor", "-noise"},
         {"quenridge", "-root", "-noise"},
         {}},
        {{"-display", ":5", "--root"}, {"quenridge", "--root"}, ":5"},
        {{"--display=:6", "-display=:7"}, {"quenridge"}, ":7"},
        {{"--headless", "--", "-mono", "-display"},
         {"quenridge", "--headless", "--", "-mono", "-display"},
         {}},
        // The host checks what it is given, values of its own options among them.
        {{"-delay", "20000", "-window-id=5", "extra"},
         {"quenridge", "-delay", "20000", "-window-id=5", "extra"},
         {}},
    };
    for (const Case& c : cases) {
        const Result<HackCommand> command = hackCommand("quenridge", c.arguments);
        ASSERT_TRUE(command) << command.error().message;
        EXPECT_EQ(command->hostArguments, c.host);
        EXPECT_EQ(command->display, c.display);
    }
}

TEST(HackCommand, AMissingValueIsOneLine) {
    struct Case {
        Arguments arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--root", "-display"}, "--display: needs a value"},
        {{"-visual"}, "--visual: needs a value"},
        {{"-display", ""}, "--display: expected a display name, got \"\""},
        {{"--display="}, "--display: expected a display name, got \"\""},
        {{"-mono=1"}, "--mono: takes no value"},
    };
    for (const Case& c : cases) {
        const Result<HackCommand> command = hackCommand("mirvane", c.arguments);
        ASSERT_FALSE(command) << c.message;
        EXPECT_EQ(command.error().message, c.message);
    }
}

}  // namespace

}  // namespace kit
