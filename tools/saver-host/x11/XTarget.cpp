#include "tools/saver-host/x11/XTarget.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>

#include "tools/saver-host/HostError.h"

namespace kit {

XTarget::XTarget(XConnection& x, Window window, bool owned)
    : x_(x), window_(window), owned_(owned) {
    XWindowAttributes attributes;
    const Status status = XGetWindowAttributes(x.display(), window, &attributes);
    if (x.sync() || status == 0) {
        if (owned_) XDestroyWindow(x.display(), window);
        throw HostError(ExitStatus::badUsage, name() + ": no such window");
    }
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
    gc_ = XCreateGC(x.display(), window, 0, nullptr);
    // Other programs' windows keep their own event masks; these are this client's.
    long mask = ExposureMask | StructureNotifyMask;
    if (owned_) mask |= KeyPressMask;
    XSelectInput(x.display(), window, mask);
}

std::unique_ptr<XTarget> XTarget::createWindow(XConnection& x, NSSize size,
                                               const std::string& title) {
    Display* display = x.display();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, x.screen());
    const Window window =
        XCreateWindow(display, x.rootWindow(), 0, 0, static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel, &attributes);
    std::unique_ptr<XTarget> target(new XTarget(x, window, true));
    XStoreName(display, window, title.c_str());
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    target->deleteWindow_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &target->deleteWindow_, 1);
    XMapWindow(display, window);
    return target;
}

std::unique_ptr<XTarget> XTarget::rootWindow(XConnection& x) {
    return std::unique_ptr<XTarget>(new XTarget(x, x.rootWindow(), false));
}

std::unique_ptr<XTarget> XTarget::existingWindow(XConnection& x, Window window) {
    return std::unique_ptr<XTarget>(new XTarget(x, window, false));
}

XTarget::~XTarget() {
    Display* display = x_.display();
    XFreeGC(display, gc_);
    if (owned_) {
        XDestroyWindow(display, window_);
    } else {
        XSelectInput(display, window_, NoEventMask);
    }
    // A window that is gone by now only leaves an error that nobody needs.
    x_.sync();
}

NSSize XTarget::size() const {
    return NSSize{static_cast<float>(width_), static_cast<float>(height_)};
}

XTarget::Reaction XTarget::handle(const XEvent& event) {
    switch (event.type) {
        case Expose:
            return event.xexpose.window == window_ && event.xexpose.count == 0 ? Reaction::expose
                                                                               : Reaction::none;
        case ConfigureNotify:
            if (event.xconfigure.window != window_) return Reaction::none;
            if (event.xconfigure.width == width_ && event.xconfigure.height == height_) {
                return Reaction::none;
            }
            width_ = event.xconfigure.width;
            height_ = event.xconfigure.height;
            return Reaction::resize;
        case DestroyNotify:
            return event.xdestroywindow.window == window_ ? Reaction::gone : Reaction::none;
        case KeyPress: {
            if (!owned_) return Reaction::none;
            XKeyEvent key = event.xkey;
            const KeySym symbol = XLookupKeysym(&key, 0);
            return symbol == XK_Escape || symbol == XK_q ? Reaction::stop : Reaction::none;
        }
        case ClientMessage:
            return owned_ && event.xclient.window == window_ &&
                           static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_
                       ? Reaction::stop
                       : Reaction::none;
        default:
            return Reaction::none;
    }
}

std::string XTarget::name() const {
    char text[32];
    std::snprintf(text, sizeof text, "window 0x%lx", window_);
    return text;
}

}  // namespace kit
