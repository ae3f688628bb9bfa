#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace kit {

/// A new connection to the X display `name` (nullptr: DISPLAY's), or nullptr when there is
/// none to be had. A server that is busy, or resetting itself after its last client left (as
/// X servers do unless told not to), refuses a new connection for a moment: connecting then
/// fails with EAGAIN or ECONNRESET and works a little later, so that is tried again for up to
/// 2 s, while `keepTrying` (when given) allows. Anything else fails at once.
Display* openXDisplay(const char* name, const std::function<bool()>& keepTrying = nullptr);

}  // namespace kit
