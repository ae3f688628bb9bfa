#include "tools/saver-host/x11/XConnection.h"

#include <string>

#include "tools/saver-host/HostError.h"

namespace kit {

namespace {

XConnection::Error firstError;

int keepError(Display*, XErrorEvent* event) {
    if (!firstError) firstError = {event->error_code, event->resourceid};
    return 0;
}

}  // namespace

XConnection::XConnection() : display_(XOpenDisplay(nullptr)) {
    if (!display_) {
        const char* name = XDisplayName(nullptr);
        throw HostError(ExitStatus::failed,
                        std::string("cannot open display \"") + (name ? name : "") + "\"");
    }
    firstError = {};
    XSetErrorHandler(keepError);
}

XConnection::~XConnection() {
    XCloseDisplay(display_);
    XSetErrorHandler(nullptr);
}

XConnection::Error XConnection::sync() {
    XSync(display_, False);
    return takeError();
}

bool XConnection::errorPending() const {
    return static_cast<bool>(firstError);
}

XConnection::Error XConnection::takeError() {
    const Error error = firstError;
    firstError = {};
    return error;
}

}  // namespace kit
