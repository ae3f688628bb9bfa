#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RgbImage.h"
#include "tests/support/Subprocess.h"
#include "tests/support/XDisplay.h"
#include "tests/support/XvfbServer.h"

namespace kit::test {

/// A virtual X server of the test's own and the test's connection to it: where a test runs
/// a program on a display and looks at what the program shows, in a window of its own or in
/// one that the test made for it. The connection closes before the server stops.
class VirtualDisplay {
  public:
    /// Starts a server of width x height pixels, passing it `serverArguments` too (see
    /// XvfbServer), and connects to it; throws std::runtime_error when either fails.
    explicit VirtualDisplay(int width = 1024, int height = 768,
                            const std::vector<std::string>& serverArguments = {});

    /// The display name for DISPLAY, such as ":3".
    const std::string& name() const { return server_.displayName(); }
    /// The change to a program's environment that puts it on this display.
    std::map<std::string, std::optional<std::string>> environment() const {
        return {{"DISPLAY", name()}};
    }
    /// The test's own connection: the windows on the display, screenshots, windows to draw in.
    XDisplay& connection() { return connection_; }

    /// The viewable top-level window of that title, once there is one; nothing when none
    /// appears within `timeout`.
    std::optional<TopLevelWindow> waitForWindow(const std::string& title,
                                                std::chrono::milliseconds timeout);

    /// Waits up to `timeout` for the pixels of `window` that `matches` to fill exactly the box
    /// `expected`, and returns the box they filled when it last looked: nothing when no pixel
    /// matched or the window could not be read.
    std::optional<PixelBox> waitForBox(unsigned long window,
                                       const std::function<bool(Rgb)>& matches,
                                       const PixelBox& expected, std::chrono::milliseconds timeout);

    /// Starts a program (such as xdotool) on this display.
    std::unique_ptr<Subprocess> start(const std::vector<std::string>& argv) const;

  private:
    XvfbServer server_;
    XDisplay connection_;
};

/// "0x400001": a window id in hexadecimal, as XScreenSaver passes one.
std::string hexWindowId(unsigned long window);

}  // namespace kit::test
