#include "tools/saver-host/x11/XConnection.h"

#include <string>

#include "drawing/x11/XDisplayOpening.h"
#include "tools/saver-host/HostError.h"

namespace kit {

XConnection::XConnection() : display_(openXDisplay(nullptr)) {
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
