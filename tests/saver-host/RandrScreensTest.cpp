#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None) would otherwise replace.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <vector>

#include "tests/support/XvfbServer.h"
#include "tools/saver-host/x11/RandrScreens.h"

namespace kit::test {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

void addMonitor(Display* display, const char* name, int x, int y, int width, int height,
                bool primary) {
    std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> monitor(
        XRRAllocateMonitor(display, 0), XRRFreeMonitors);
    monitor->name = XInternAtom(display, name, False);
    monitor->x = x;
    monitor->y = y;
    monitor->width = width;
    monitor->height = height;
    monitor->mwidth = width / 4;
    monitor->mheight = height / 4;
    monitor->primary = primary;
    XRRSetMonitor(display, DefaultRootWindow(display), monitor.get());
    XSync(display, False);
}

TEST(RandrScreens, AreTheServersMonitorsYUpFromThePrimaryMonitorsLowerLeft) {
    const XvfbServer server(1024, 768);
    const std::unique_ptr<Display, DisplayCloser> display(
        XOpenDisplay(server.displayName().c_str()));
    ASSERT_TRUE(display);
    EXPECT_EQ(randrScreens(display.get()), (std::vector<NSRect>{NSMakeRect(0, 0, 1024, 768)}));

    // A tall primary monitor on the left and a short one at the top right, as X places them
    // (y down from the top); the server's own monitor of the whole screen stays listed.
    addMonitor(display.get(), "LEFT", 0, 0, 512, 768, true);
    addMonitor(display.get(), "RIGHT", 512, 0, 512, 384, false);
    EXPECT_EQ(randrScreens(display.get()),
              (std::vector<NSRect>{NSMakeRect(0, 0, 512, 768), NSMakeRect(512, 384, 512, 384),
                                   NSMakeRect(0, 0, 1024, 768)}));
}

}  // namespace

}  // namespace kit::test
