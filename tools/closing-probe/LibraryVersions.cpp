#include "tools/closing-probe/LibraryVersions.h"

#include <X11/Xlib.h>
#include <cairo.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "drawing/x11/XDisplayOpening.h"

namespace kit::probe {

std::string cairoVersion() {
    return cairo_version_string();
}

// Qt is looked up only when asked for, as the renderer factory loads its module: the probe
// links none of it, and runs where Qt is not installed.
Result<std::string> qtVersion() {
    void* core = dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!core) return Error{std::string("Qt 6 cannot be loaded: ") + dlerror()};
    // Left open: Qt cannot be unloaded safely, and the Qt renderer's module holds it anyway.
    const auto version = reinterpret_cast<const char* (*)()>(dlsym(core, "qVersion"));
    if (!version) return Error{"libQt6Core.so.6 has no qVersion"};
    return std::string(version());
}

std::string aggVersion() {
    return KIT_AGG_VERSION " (as its pkg-config file gives it)";
}

Result<std::string> xServerVersion() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return Error{"no X display: DISPLAY is not set"};
    const std::unique_ptr<Display, int (*)(Display*)> display(openXDisplay(name), XCloseDisplay);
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
