#include "tools/saver-host/x11/RandrScreenCache.h"

#include <X11/extensions/Xrandr.h>

#include "tools/saver-host/x11/RandrScreens.h"

namespace kit {

RandrScreenCache::RandrScreenCache(Display* display) : display_(display) {
    int errorBase = 0;
    if (!XRRQueryExtension(display_, &eventBase_, &errorBase)) {
        eventBase_ = -1;
        return;
    }
    // A monitor set or removed, an output switched or a screen resized: the server tells of
    // each through one of these.
    XRRSelectInput(display_, DefaultRootWindow(display_),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

const std::vector<NSScreen>& RandrScreenCache::screens() {
    if (!screens_) {
        const std::vector<NSRect> frames = randrScreens(display_);
        screens_.emplace(frames.begin(), frames.end());
    }
    return *screens_;
}

bool RandrScreenCache::handle(XEvent& event) {
    if (eventBase_ < 0) return false;
    if (event.type != eventBase_ + RRScreenChangeNotify && event.type != eventBase_ + RRNotify) {
        return false;
    }
    // Keeps Xlib's own idea of the screen's size up to date.
    XRRUpdateConfiguration(&event);
    screens_.reset();
    return true;
}

}  // namespace kit
