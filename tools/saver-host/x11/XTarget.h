#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "drawing/NSGeometry.h"
#include "tools/saver-host/x11/XConnection.h"

namespace kit {

/// The window the host draws into: a top-level window of its own, the root window, or a
/// window that another program made (a screen-saver daemon's, say). Only its own window is
/// destroyed with it.
class XTarget {
  public:
    /// A new top-level window of the size, titled, and mapped. Escape, q or the window
    /// manager's close button stop the saver.
    static std::unique_ptr<XTarget> createWindow(XConnection& x, NSSize size,
                                                 const std::string& title);
    /// The screen's root window.
    static std::unique_ptr<XTarget> rootWindow(XConnection& x);
    /// Another program's window. Throws HostError (bad usage) when there is no such window.
    static std::unique_ptr<XTarget> existingWindow(XConnection& x, Window window);

    ~XTarget();
    XTarget(const XTarget&) = delete;
    XTarget& operator=(const XTarget&) = delete;

    Window window() const { return window_; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    GC gc() const { return gc_; }
    /// The window's size in pixels, as last reported.
    NSSize size() const;

    /// What an event means to the host.
    enum class Reaction { none, expose, resize, stop, gone };
    /// Reads one event; on Reaction::resize, size() is the new size.
    Reaction handle(const XEvent& event);

    /// "window 0x400001", for messages.
    std::string name() const;

  private:
    XTarget(XConnection& x, Window window, bool owned);

    XConnection& x_;
    Window window_;
    bool owned_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    GC gc_ = nullptr;
    Atom deleteWindow_ = None;
};

}  // namespace kit
