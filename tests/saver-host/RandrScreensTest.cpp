#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None) would otherwise replace.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <vector>

#include "tests/support/XvfbServer.h"
#include "tools/saver-host/x11/RandrScreenCache.h"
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

std::vector<NSRect> framesOf(const std::vector<NSScreen>& screens) {
    std::vector<NSRect> frames;
    for (const NSScreen& screen : screens) frames.push_back(screen.frame());
    return frames;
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

// The host asks once, and again only when the server tells of a change to its screens. A
// monitor set by hand is not told of (and Xvfb resizes no screen), so the server's word comes
// here as the event it sends when a screen changes size.
TEST(RandrScreenCache, AsksAgainOnlyOnceTheServerHasToldOfAChange) {
    const XvfbServer server(1024, 768);
    const std::unique_ptr<Display, DisplayCloser> host(XOpenDisplay(server.displayName().c_str()));
    const std::unique_ptr<Display, DisplayCloser> other(XOpenDisplay(server.displayName().c_str()));
    ASSERT_TRUE(host && other);
    RandrScreenCache cache(host.get());
    const std::vector<NSRect> whole{NSMakeRect(0, 0, 1024, 768)};
    EXPECT_EQ(framesOf(cache.screens()), whole);

    addMonitor(other.get(), "LEFT", 0, 0, 512, 768, true);
    EXPECT_EQ(framesOf(cache.screens()), whole);
    XEvent expose{};
    expose.type = Expose;
    EXPECT_FALSE(cache.handle(expose));
    EXPECT_EQ(framesOf(cache.screens()), whole);

    int eventBase = 0, errorBase = 0;
    ASSERT_TRUE(XRRQueryExtension(host.get(), &eventBase, &errorBase));
    XEvent changed{};
    auto& change = reinterpret_cast<XRRScreenChangeNotifyEvent&>(changed);
    change.type = eventBase + RRScreenChangeNotify;
    change.display = host.get();
    change.window = change.root = DefaultRootWindow(host.get());
    change.rotation = RR_Rotate_0;
    change.width = 1024;
    change.height = 768;
    change.mwidth = DisplayWidthMM(host.get(), 0);
    change.mheight = DisplayHeightMM(host.get(), 0);
    EXPECT_TRUE(cache.handle(changed));
    EXPECT_EQ(framesOf(cache.screens()),
              (std::vector<NSRect>{NSMakeRect(0, 0, 512, 768), NSMakeRect(0, 0, 1024, 768)}));
}

}  // namespace

}  // namespace kit::test
