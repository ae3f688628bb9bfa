#include "tools/saver-host/x11/XConnection.h"

#include <string>

#include "drawing/x11/XDisplayOpening.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/saver-host/HostError.h"

namespace kit {

// A connection that a stop cut short is not tried again: WaitCutoff sees to that.
XConnection::XConnection() : display_(openXDisplay(nullptr)) {
    if (!display_) {
        // Under Wayland an X program needs Xwayland, which a desktop may start only on demand
        // or not at all; the host runs there through it.
        const char* name = XDisplayName(nullptr);
        const std::string display = name ? name : "";
        throw HostError(ExitStatus::failed,
                        (display.empty() ? std::string("no X display (DISPLAY is not set)")
                                         : "cannot open X display " + quoteForTerminal(display)) +
                            ": the host draws through an X server; under Wayland, Xwayland "
                            "provides one");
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
