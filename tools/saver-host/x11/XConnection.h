#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "drawing/x11/XErrorTrap.h"

namespace kit {

/// A connection to an X display, closed when the object goes. X protocol errors do not end
/// the program: the first one is kept (by an XErrorTrap) until takeError() collects it, so the
/// host can tell a window that went away from a display that did. A lost connection ends the
/// process as LostConnection says.
class XConnection {
  public:
    /// Connects to DISPLAY. Throws HostError (failed) when there is no display to connect to.
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* display() const { return display_; }
    int descriptor() const { return ConnectionNumber(display_); }
    int screen() const { return DefaultScreen(display_); }
    Window rootWindow() const { return RootWindow(display_, screen()); }

    using Error = XErrorTrap::Error;

    /// Waits until the server has handled every request sent, then returns the first error
    /// since the last call (or none) and forgets it.
    Error sync();
    /// The first error that has arrived since the last call, without waiting; forgets it.
    Error takeError();
    /// Whether an error has arrived that takeError() has yet to collect.
    bool errorPending() const { return trap_->failed(); }

  private:
    Display* display_;
    std::unique_ptr<XErrorTrap> trap_;
};

}  // namespace kit
