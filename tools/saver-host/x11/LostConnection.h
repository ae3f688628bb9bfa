#pragma once

#include <functional>

namespace kit {

/// While it lives, a lost connection to any X display of the process, the host's own or the
/// one a renderer such as x11 opens for itself, ends the host: `writeOutputs` first writes
/// what can still be written (the recording so far, a PNG of a whole picture), then one line
/// names the display, and the exit status is 1; a connection that WaitCutoff shut down is a
/// stop, with no line and status 0. Xlib allows no return from a lost connection.
/// One may exist at a time.
class LostConnection {
  public:
    explicit LostConnection(std::function<void()> writeOutputs);
    ~LostConnection();
    LostConnection(const LostConnection&) = delete;
    LostConnection& operator=(const LostConnection&) = delete;
};

}  // namespace kit
