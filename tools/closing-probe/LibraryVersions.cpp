#include "tools/closing-probe/LibraryVersions.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <QtCore/QtGlobal>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace kit::probe {

std::string cairoVersion() {
    return cairo_version_string();
}

std::string qtVersion() {
    return qVersion();
}

std::string aggVersion() {
    return KIT_AGG_VERSION " (as its pkg-config file gives it)";
}

Result<std::string> xServerVersion() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return Error{"no X display: DISPLAY is not set"};
    // The server refuses connections for a moment while it resets after its last client
    // left, as it does between the probe's renderers: up to two seconds of that is waited.
    Display* opened = nullptr;
    for (int attempt = 0; attempt < 200; ++attempt) {
        errno = 0;
        if ((opened = XOpenDisplay(name)) || (errno != EAGAIN && errno != ECONNRESET)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::unique_ptr<Display, int (*)(Display*)> display(opened, XCloseDisplay);
    if (!display) return Error{std::string("cannot open the X display ") + name};
    const int release = VendorRelease(display.get());
    std::string version = std::string(ServerVendor(display.get())) + " " + std::to_string(release);
    // The X.Org server counts its release as major, minor, patch and snapshot in decimal
    // places: 12101007 is 1.21.1.7.
    if (version.find("X.Org") != std::string::npos && release >= 10000000) {
        version += " (" + std::to_string(release / 10000000) + "." +
                   std::to_string(release / 100000 % 100) + "." +
                   std::to_string(release / 1000 % 100) + "." + std::to_string(release % 1000) +
                   ")";
    }
    return version;
}

}  // namespace kit::probe
