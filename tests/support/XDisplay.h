#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "tests/support/RgbImage.h"

struct _XDisplay;

namespace kit {
class XErrorTrap;
}

namespace kit::test {

/// A window that is a direct child of the root window; with no window manager running,
/// every application's top-level window is one.
struct TopLevelWindow {
    unsigned long id = 0;
    std::string title;  ///< _NET_WM_NAME, or WM_NAME when that is missing
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;           ///< mapped, and so on the screen
    unsigned long transientFor = 0;  ///< the window it is a dialog of (WM_TRANSIENT_FOR), or 0
};

/// A client connection to an X display, for looking at what other processes show on it:
/// its top-level windows and screenshots. X errors (a window that went away meanwhile) do
/// not end the test: the call that met one returns nothing or an error.
class XDisplay {
  public:
    /// Connects to the display (":3"); throws std::runtime_error when that fails.
    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    /// The root window's direct children, bottom of the stack first.
    std::vector<TopLevelWindow> topLevelWindows();

    /// Waits up to `timeout` for a top-level window that matches, checking every 20 ms.
    std::optional<TopLevelWindow> waitForWindow(
        const std::function<bool(const TopLevelWindow&)>& matches,
        std::chrono::milliseconds timeout);

    /// A plain black window of this client at (0, 0), mapped and on the screen when this
    /// returns (or throws std::runtime_error); it goes with destroyWindow or the connection.
    unsigned long createWindow(int width, int height);
    /// Destroys a window that createWindow made, and waits until the server has.
    void destroyWindow(unsigned long window);

    /// The window that owns the selection ("PRIMARY", what is selected for pasting with the
    /// middle button), or 0 when none does.
    unsigned long selectionOwner(const std::string& selection);

    /// What the screen shows, whole, or why it cannot be read.
    Result<RgbImage> screenshot();
    /// What a viewable window shows, in its own pixels, or why it cannot be read.
    Result<RgbImage> screenshot(unsigned long window);

  private:
    _XDisplay* display_;
    // A window may well vanish between two requests here: its errors are kept, and the
    // request that met one fails.
    std::unique_ptr<XErrorTrap> trap_;
};

}  // namespace kit::test
