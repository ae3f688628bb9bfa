#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/saver-host/HostError.h"
#include "tools/saver-host/HostOptions.h"

namespace kit::test {

namespace {

using Arguments = std::vector<std::string>;

HostOptions parse(const Arguments& arguments, std::optional<std::string> environment = {}) {
    return parseHostOptions(arguments, environment);
}

TEST(HostOptions, DefaultsToAWindowOf1280x720AndHeadlessTo600Frames) {
    const HostOptions window = parse({"mirvane"});
    EXPECT_EQ(window.mode, HostMode::window);
    EXPECT_EQ(window.size, (NSSize{1280, 720}));
    EXPECT_FALSE(window.frames);
    EXPECT_EQ(window.module, "mirvane");

    EXPECT_EQ(parse({"--headless", "mirvane"}).frames, 600);
    EXPECT_FALSE(parse({"--headless", "--seconds", "2", "mirvane"}).frames)
        << "a time limit alone replaces the frame default";
}

TEST(HostOptions, TakesOneOrTwoDashesAndValuesAfterASpaceOrAnEqualsSign) {
    const HostOptions options = parse(
        {"-headless", "--size=640x480", "-screens", "800x600,1024x768", "--frames", "90",
         "-seconds=1.5", "--record", "-", "--png", "out%d.png", "-preview", "--fps", "quenridge"});
    EXPECT_EQ(options.mode, HostMode::headless);
    EXPECT_EQ(options.size, (NSSize{640, 480}));
    EXPECT_EQ(options.screens, (std::vector<NSSize>{{800, 600}, {1024, 768}}));
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.seconds, 1.5);
    EXPECT_EQ(options.record, "-");
    EXPECT_EQ(options.png, "out%d.png");
    EXPECT_TRUE(options.preview);
    EXPECT_TRUE(options.fps);
    EXPECT_EQ(options.module, "quenridge");
}

TEST(HostOptions, DelayIsMicrosecondsBetweenFramesAndSeedAnyUnsignedNumber) {
    EXPECT_EQ(parse({"--delay", "20000", "m"}).frameInterval, 0.02);
    EXPECT_EQ(parse({"-delay=0", "--root", "m"}).frameInterval, 0.0);
    EXPECT_FALSE(parse({"m"}).frameInterval) << "the view's own interval unless asked";
    EXPECT_EQ(parse({"--seed", "4294967295", "--headless", "m"}).seed, 4294967295u);
    EXPECT_EQ(parse({"-seed", "0", "m"}).seed, 0u);
    EXPECT_FALSE(parse({"m"}).seed);
}

TEST(HostOptions, WindowIdsAreDecimalOrHexAndTheScreenSaverWindowVariableWinsOverRoot) {
    struct Case {
        Arguments arguments;
        std::optional<std::string> environment;
        HostMode mode;
        std::uint32_t id;
    };
    const std::vector<Case> cases = {
        {{"--window-id", "4194305", "m"}, {}, HostMode::windowId, 4194305},
        {{"-window-id", "0x400001", "m"}, {}, HostMode::windowId, 0x400001},
        {{"--root", "m"}, {}, HostMode::root, 0},
        {{"--root", "m"}, "0x600007", HostMode::windowId, 0x600007},
        {{"m"}, "12", HostMode::windowId, 12},
        {{"--window-id", "0x400001", "m"}, "0x600007", HostMode::windowId, 0x400001},
        {{"--window", "m"}, "0x600007", HostMode::window, 0},
        {{"--headless", "m"}, "0x600007", HostMode::headless, 0},
        // XScreenSaver's settings panel: the programs line, then --window-id.
        {{"--root", "m", "--window-id", "0x400001"}, {}, HostMode::windowId, 0x400001},
        {{"-window-id", "0x400001", "-root", "m"}, {}, HostMode::windowId, 0x400001},
        {{"--root", "m"}, "", HostMode::root, 0},
        {{"m"}, "", HostMode::window, 0},
    };
    for (const Case& c : cases) {
        const HostOptions options = parse(c.arguments, c.environment);
        EXPECT_EQ(options.mode, c.mode) << c.arguments[0];
        EXPECT_EQ(options.windowId, c.id) << c.arguments[0];
    }
}

TEST(HostOptions, BadArgumentsAreOneLineOfBadUsage) {
    struct Case {
        Arguments arguments;
        std::optional<std::string> environment;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, {}, "no module given (try --help)"},
        {{"a", "b"}, {}, "more than one module: \"b\""},
        {{"--bogus", "m"}, {}, "unknown option \"--bogus\" (see --help)"},
        {{"--fps=1", "m"}, {}, "--fps: takes no value"},
        {{"m", "--size"}, {}, "--size: needs a value"},
        {{"--size", "0x5", "m"}, {}, "--size: expected WxH (1 to 32767 each), got \"0x5\""},
        {{"--size", "640x", "m"}, {}, "--size: expected WxH (1 to 32767 each), got \"640x\""},
        {{"--size", "40000x5", "m"}, {}, "--size: expected WxH (1 to 32767 each), got \"40000x5\""},
        {{"--headless", "--screens", "800x600,", "m"},
         {},
         "--screens: expected WxH (1 to 32767 each), got \"\""},
        {{"--screens", "800x600", "m"}, {}, "--screens: only with --headless"},
        {{"--window-id", "0x", "m"},
         {},
         "--window-id: expected a window id, decimal or 0x-hex, got \"0x\""},
        {{"--window-id", "12ab", "m"},
         {},
         "--window-id: expected a window id, decimal or 0x-hex, got \"12ab\""},
        {{"--window-id", "0", "m"},
         {},
         "--window-id: expected a window id, decimal or 0x-hex, got \"0\""},
        {{"--window-id", "0xFFFFFFFFF", "m"},
         {},
         "--window-id: expected a window id, decimal or 0x-hex, got \"0xFFFFFFFFF\""},
        {{"--root", "m"},
         "garbage",
         "XSCREENSAVER_WINDOW: expected a window id, decimal or 0x-hex, got \"garbage\""},
        {{"--frames", "-1", "m"}, {}, "--frames: expected a whole number of frames, got \"-1\""},
        {{"--frames", "1.5", "m"}, {}, "--frames: expected a whole number of frames, got \"1.5\""},
        {{"--seconds", "0", "m"},
         {},
         "--seconds: expected seconds above 0 and at most 1000000000 (about 31 years), got \"0\""},
        {{"--seconds", "nan", "m"},
         {},
         "--seconds: expected seconds above 0 and at most 1000000000 (about 31 years), got "
         "\"nan\""},
        {{"--seconds", "1e308", "m"},
         {},
         "--seconds: expected seconds above 0 and at most 1000000000 (about 31 years), got "
         "\"1e308\""},
        {{"--record", "", "m"}, {}, "--record: expected a file name, got \"\""},
        {{"--root", "--headless", "m"},
         {},
         "--headless: only one of --window, --headless and --root or --window-id"},
        {{"--window", "--window-id", "7", "m"},
         {},
         "--window-id: only one of --window, --headless and --root or --window-id"},
        {{"--delay", "-1", "m"},
         {},
         "--delay: expected microseconds from 0 to 3600000000, got \"-1\""},
        {{"--delay", "3600000001", "m"},
         {},
         "--delay: expected microseconds from 0 to 3600000000, got \"3600000001\""},
        {{"--delay", "1e4", "m"},
         {},
         "--delay: expected microseconds from 0 to 3600000000, got \"1e4\""},
        {{"--headless", "--delay", "10000", "m"}, {}, "--delay: only on a display"},
        {{"--seed", "-1", "m"},
         {},
         "--seed: expected a whole number from 0 to 4294967295, got \"-1\""},
        {{"--seed", "4294967296", "m"},
         {},
         "--seed: expected a whole number from 0 to 4294967295, got \"4294967296\""},
    };
    for (const Case& c : cases) {
        try {
            parse(c.arguments, c.environment);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const HostError& error) {
            EXPECT_EQ(error.status(), ExitStatus::badUsage);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(HostOptions, ChoosesARendererByNameOrListsThem) {
    EXPECT_EQ(parse({"m"}).renderer, "cairo");
    EXPECT_EQ(parse({"--headless", "--renderer", "cairo", "m"}).renderer, "cairo");
    const HostOptions help = parse({"--renderer=help"});
    EXPECT_TRUE(help.listRenderers) << "and needs no module";
    try {
        parse({"--renderer", "bogus", "m"});
        FAIL() << "no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.status(), ExitStatus::badUsage);
        const std::string message = error.what();
        EXPECT_TRUE(
            message.starts_with("--renderer: no renderer \"bogus\" in this build (it has "
                                "cairo"))
            << message;
    }
}

}  // namespace

}  // namespace kit::test
