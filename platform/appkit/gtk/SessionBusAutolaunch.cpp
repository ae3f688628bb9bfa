#include "platform/appkit/gtk/SessionBusAutolaunch.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace kit {

namespace {

// Where a session's bus is found, in the order GLib looks: the address in the environment,
// then the user's bus in the runtime directory (as systemd's user manager makes it).
bool sessionHasBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat socket {};
    return stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

}  // namespace

void preventSessionBusAutolaunch() {
    if (sessionHasBus()) return;
    // D-Bus's own spelling of "no session bus": GLib cannot connect to it, and looks no further.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("GTK_A11Y", "none", 0);
}

}  // namespace kit
