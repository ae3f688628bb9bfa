#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace kit {

/// A new connection to the X display `name` (nullptr: DISPLAY's), or nullptr when there is
/// none to be had. A server that is busy, or resetting itself after its last client left (as
/// X servers do unless told not to), refuses a new connection for a moment: connecting then
/// fails with EAGAIN or ECONNRESET and works a little later, so that is tried again for up to
/// 2 s, while `keepTrying` allows; given none, while the process's keepTryingXDisplays()
/// allows. Anything else fails at once.
Display* openXDisplay(const char* name, const std::function<bool()>& keepTrying = nullptr);

/// What every openXDisplay given no `keepTrying` of its own asks before trying again (nullptr:
/// nothing, it always may). A program that can be told to stop sets it, so that connections
/// made on its behalf by code that knows nothing of the stop, such as the x11 renderer's, give
/// up with its own rather than hold it for the 2 s. Safe on any thread.
void keepTryingXDisplays(bool (*keepTrying)());

}  // namespace kit
