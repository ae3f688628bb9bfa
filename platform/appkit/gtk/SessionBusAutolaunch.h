#pragma once

namespace kit {

/// Keeps GLib from starting a session bus where the session has none. With no bus address
/// known, GLib runs `dbus-launch --autolaunch` for the X display, which leaves a bus, the
/// accessibility bus and their helpers running after the program, until the X server goes.
/// Without a bus the application is a lone instance, and accessibility, which needs the bus,
/// stays off (unless GTK_A11Y says otherwise), where the toolkit would warn that it has none.
/// Changes the environment, so it runs before any thread starts.
void preventSessionBusAutolaunch();

}  // namespace kit
