#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Eventually.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/Subprocess.h"
#include "tests/support/XDisplay.h"
#include "tests/support/XvfbServer.h"

namespace kit::test {

namespace {

using namespace std::chrono_literals;

TEST(XvfbServerTest, ServesItsOwnDisplayOfTheGivenSizeUntilItGoes) {
    pid_t pid = 0;
    {
        XvfbServer first(320, 200);
        XvfbServer second(640, 480);
        pid = first.pid();
        EXPECT_NE(first.displayName(), second.displayName());
        XDisplay display(first.displayName());
        const RgbImage screen = required(display.screenshot());
        EXPECT_EQ(screen.width(), 320);
        EXPECT_EQ(screen.height(), 200);
        EXPECT_EQ(required(XDisplay(second.displayName()).screenshot()).width(), 640);
    }
    // Its display number may already serve another test's server, but it has gone.
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}

// xlogo paints its background red and its logo black, at exactly the geometry asked for,
// since there is no window manager to move it.
TEST(XvfbServerTest, FindsAnotherProgramsWindowAndSeesWhatItShows) {
    XvfbServer server(400, 300);
    SubprocessOptions options;
    options.environment = {{"DISPLAY", server.displayName()}};
    Subprocess logo(
        {"xlogo", "-bg", "red", "-fg", "black", "-bw", "0", "-geometry", "100x80+30+40"}, options);
    XDisplay display(server.displayName());
    const auto window = display.waitForWindow(
        [](const TopLevelWindow& w) { return w.viewable && w.title == "xlogo"; }, 20s);
    ASSERT_TRUE(window) << logo.standardError();
    EXPECT_EQ(window->x, 30);
    EXPECT_EQ(window->y, 40);

    // The server fills the window with its background when it maps it; xlogo draws the logo
    // only once it has handled the Expose that follows, which may be a while on a busy machine.
    const auto red = [](Rgb p) { return p == Rgb{255, 0, 0}; };
    const auto black = [](Rgb p) { return p == Rgb{}; };
    RgbImage own(0, 0);
    EXPECT_TRUE(eventually(20s, [&] {
        own = required(display.screenshot(window->id));
        return own.count(black) > 0;
    })) << "the logo is drawn in black";
    EXPECT_EQ(own.width(), 100);
    EXPECT_EQ(own.height(), 80);
    EXPECT_EQ(own.boundingBox(red), (PixelBox{0, 0, 100, 80}));
    EXPECT_EQ(required(display.screenshot()).boundingBox(red), (PixelBox{30, 40, 100, 80}));
}

TEST(XvfbServerTest, AWindowThatNeverComesIsNotFound) {
    XvfbServer server(200, 200);
    XDisplay display(server.displayName());
    EXPECT_FALSE(display.waitForWindow([](const TopLevelWindow& w) { return w.viewable; }, 200ms));
}

}  // namespace

}  // namespace kit::test
