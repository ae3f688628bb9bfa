#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "drawing/NSGeometry.h"

namespace kit {

/// The X server's monitors as randrScreens gives them, asked for once and then only again
/// after the server has told of a change to its screens (a RandR event): a saver may ask
/// for them every frame, and each asking is a round trip.
class RandrScreenCache {
  public:
    /// Asks the server to tell this client of changes to the screens of `display`.
    explicit RandrScreenCache(Display* display);

    /// The monitors, as randrScreens(display) gives them now.
    const std::vector<NSRect>& screens();

    /// Forgets the monitors when `event` tells of a change to them; whether it did.
    bool handle(XEvent& event);

  private:
    Display* display_;
    int eventBase_ = -1;  // none without RandR
    std::optional<std::vector<NSRect>> screens_;
};

}  // namespace kit
