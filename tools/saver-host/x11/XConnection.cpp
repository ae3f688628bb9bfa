#include "tools/saver-host/x11/XConnection.h"

#include <string>

#include "drawing/x11/XDisplayOpening.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/WaitCutoff.h"

namespace kit {

// A connection that a stop cut short is not tried again.
XConnection::XConnection()
    : display_(openXDisplay(nullptr, [] { return !WaitCutoff::cutShort(); })) {
    if (!display_) {
        const char* name = XDisplayName(nullptr);
        throw HostError(ExitStatus::failed,
                        std::string("cannot open display \"") + (name ? name : "") + "\"");
    }
    trap_ = std::make_unique<XErrorTrap>(display_);
}

XConnection::~XConnection() {
    // Errors that closing brings up are the trap's still; the handler before it is back after.
    XCloseDisplay(display_);
    trap_.reset();
}

XConnection::Error XConnection::sync() {
    XSync(display_, False);
    return takeError();
}

XConnection::Error XConnection::takeError() {
    return trap_->take();
}

}  // namespace kit
