#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "drawing/NSGeometry.h"

namespace kit {

/// The X server's monitors (RandR), as screen frames in the kit's coordinates: y up, with
/// the origin at the lower left of the primary monitor. Without RandR or monitors, one
/// screen of the root window's size.
std::vector<NSRect> randrScreens(Display* display);

}  // namespace kit
