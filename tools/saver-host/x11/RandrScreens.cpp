#include "tools/saver-host/x11/RandrScreens.h"

#include <X11/extensions/Xrandr.h>

namespace kit {

std::vector<NSRect> randrScreens(Display* display) {
    const Window root = DefaultRootWindow(display);
    std::vector<NSRect> frames;
    int eventBase = 0;
    int errorBase = 0;
    int count = 0;
    XRRMonitorInfo* monitors = nullptr;
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        monitors = XRRGetMonitors(display, root, True, &count);
    }
    if (!monitors || count <= 0) {
        if (monitors) XRRFreeMonitors(monitors);
        const int screen = DefaultScreen(display);
        return {NSMakeRect(0, 0, static_cast<float>(DisplayWidth(display, screen)),
                           static_cast<float>(DisplayHeight(display, screen)))};
    }
    const XRRMonitorInfo* primary = &monitors[0];
    for (int i = 0; i < count; ++i) {
        if (monitors[i].primary) primary = &monitors[i];
    }
    // X counts y down from the top of the whole screen; the kit counts it up from the bottom
    // of the primary monitor.
    const int primaryBottom = primary->y + primary->height;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        frames.push_back(NSMakeRect(static_cast<float>(m.x - primary->x),
                                    static_cast<float>(primaryBottom - (m.y + m.height)),
                                    static_cast<float>(m.width), static_cast<float>(m.height)));
    }
    XRRFreeMonitors(monitors);
    return frames;
}

}  // namespace kit
