#include "platform/appkit/gtk/DisplayLoss.h"

#include <gdk/x11/gdkx.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

// Made while the display is there: the handler runs when it has gone, inside Xlib, where the
// toolkit's state is not to be touched again.
char lossLine[512] = "";

[[noreturn]] int connectionLost(Display*) {
    const std::size_t length = std::min(sizeof lossLine - 1, std::strlen(lossLine));
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, lossLine, length);
    // Not exit(): the toolkit, whose call has just failed, would run its own clean-up against
    // a display that is not there any more.
    _exit(1);
}

}  // namespace

void reportDisplayLoss(const char* program) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return;
    std::snprintf(lossLine, sizeof lossLine, "%s: lost the connection to display %s\n", program,
                  gdk_display_get_name(display));
    XSetIOErrorHandler(connectionLost);
}

}  // namespace kit
