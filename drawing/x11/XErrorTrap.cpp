#include "drawing/x11/XErrorTrap.h"

#include <mutex>

namespace kit {

namespace {

// The traps alive, the last made first, and the handler that was there before any of them:
// Xlib has one handler for the whole process, which is keep() while any trap lives.
std::mutex chainMutex;
XErrorTrap* newest = nullptr;
XErrorHandler before = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    const std::lock_guard lock(chainMutex);
    if (!newest) before = XSetErrorHandler(keep);
    outer_ = newest;
    newest = this;
}

XErrorTrap::~XErrorTrap() {
    const std::lock_guard lock(chainMutex);
    for (XErrorTrap** link = &newest; *link; link = &(*link)->outer_) {
        if (*link != this) continue;
        *link = outer_;
        break;
    }
    if (!newest) XSetErrorHandler(before);
}

XErrorTrap::Error XErrorTrap::take() {
    const std::lock_guard lock(chainMutex);
    const Error error = first_;
    first_ = {};
    return error;
}

bool XErrorTrap::failed() const {
    const std::lock_guard lock(chainMutex);
    return static_cast<bool>(first_);
}

std::string XErrorTrap::message() const {
    unsigned char code = 0;
    {
        const std::lock_guard lock(chainMutex);
        code = first_.code;
    }
    char text[160] = "";
    XGetErrorText(display_, code, text, sizeof text);
    return text;
}

int XErrorTrap::keep(Display* display, XErrorEvent* event) {
    XErrorHandler handler = nullptr;
    {
        const std::lock_guard lock(chainMutex);
        for (XErrorTrap* trap = newest; trap; trap = trap->outer_) {
            if (trap->display_ != display) continue;
            if (!trap->first_) trap->first_ = {event->error_code, event->resourceid};
            return 0;
        }
        handler = before;
    }
    return handler ? handler(display, event) : 0;
}

}  // namespace kit
