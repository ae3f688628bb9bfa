#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/appkit/NSScreen.h"

namespace kit {

/// The X server's monitors as randrScreens gives them, asked for once and then only again
/// after the server has told of a change to its screens (a RandR event): a saver may ask
/// for them every frame, and each asking is a round trip. The list is the one NSScreen hands
/// out, kept here.
class RandrScreenCache {
  public:
    /// Asks the server to tell this client of changes to the screens of `display`.
    explicit RandrScreenCache(Display* display);

    /// The monitors, as randrScreens(display) gives them now. The list stays as it is until
    /// handle() forgets it.
    const std::vector<NSScreen>& screens();

    /// Forgets the monitors when `event` tells of a change to them; whether it did. The host
    /// calls it between its calls into a saver, so no saver is walking the list then.
    bool handle(XEvent& event);

  private:
    Display* display_;
    int eventBase_ = -1;  // none without RandR
    std::optional<std::vector<NSScreen>> screens_;
};

}  // namespace kit
