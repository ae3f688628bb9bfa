#include "tools/saver-host/x11/XConnection.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "tools/saver-host/HostError.h"

namespace kit {

namespace {

XConnection::Error firstError;
char displayName[256] = "";

int keepError(Display*, XErrorEvent* event) {
    if (!firstError) firstError = {event->error_code, event->resourceid};
    return 0;
}

[[noreturn]] int connectionLost(Display*) {
    // Whatever was written so far (the recording on standard output) stays whole.
    std::cout.flush();
    std::fflush(nullptr);
    char line[320];
    const int length = std::snprintf(
        line, sizeof line, "saver-host: lost the connection to display %s\n", displayName);
    if (length > 0) {
        [[maybe_unused]] const ssize_t written =
            write(STDERR_FILENO, line, std::min(sizeof line - 1, static_cast<size_t>(length)));
    }
    _exit(static_cast<int>(ExitStatus::failed));
}

}  // namespace

XConnection::XConnection() : display_(XOpenDisplay(nullptr)) {
    if (!display_) {
        const char* name = XDisplayName(nullptr);
        throw HostError(ExitStatus::failed,
                        std::string("cannot open display \"") + (name ? name : "") + "\"");
    }
    std::snprintf(displayName, sizeof displayName, "%s", DisplayString(display_));
    firstError = {};
    XSetErrorHandler(keepError);
    XSetIOErrorHandler(connectionLost);
}

XConnection::~XConnection() {
    XCloseDisplay(display_);
    XSetErrorHandler(nullptr);
    XSetIOErrorHandler(nullptr);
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
