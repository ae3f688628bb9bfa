#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/NSGeometry.h"
#include "drawing/RendererFactory.h"

namespace kit {

/// Where the host shows the saver.
enum class HostMode { window, root, windowId, headless };

/// The host's command line (docs/saver-host.md).
struct HostOptions {
    HostMode mode = HostMode::window;
    /// The X window for HostMode::windowId.
    std::uint32_t windowId = 0;
    bool preview = false;
    /// The view's size in window and headless mode.
    NSSize size = {1280, 720};
    /// Headless: the screens' sizes, in order; empty for one screen of the view's size.
    std::vector<NSSize> screens;
    /// Stop after this many animation frames.
    std::optional<std::int64_t> frames;
    /// Stop after this many seconds of real time.
    std::optional<double> seconds;
    /// Where to record every display pass ("-" for standard output); empty for nowhere.
    std::string record;
    /// Where to write the last pass as PNG, or every pass when it holds "%d"; empty for none.
    std::string png;
    bool fps = false;
    /// On a display: the animation frames' interval in seconds, in place of the view's own
    /// (XScreenSaver's --delay, given in microseconds).
    std::optional<double> frameInterval;
    /// What random() is seeded with before the view is created (docs/saver-host.md).
    std::optional<unsigned> seed;
    /// The renderer that paints passes, one of RendererFactory::names().
    std::string renderer = std::string(RendererFactory::defaultName);
    /// --renderer help: list the renderers instead of running a saver.
    bool listRenderers = false;
    bool help = false;
    bool version = false;
    /// The module: a bundle path or a name.
    std::string module;
};

/// Reads the arguments after the program name. Options take one or two dashes and their
/// value as the next argument or after '='. A window id wins over --root, as it does for
/// XScreenSaver's hacks. `screensaverWindow` is the value of XSCREENSAVER_WINDOW, if set: it
/// means --window-id and wins over --root and over no mode given; set but empty, it counts as
/// unset. Throws HostError (bad usage) with one line for anything it cannot take.
HostOptions parseHostOptions(const std::vector<std::string>& arguments,
                             const std::optional<std::string>& screensaverWindow);

/// The usage text, several lines.
std::string hostUsage();

}  // namespace kit
