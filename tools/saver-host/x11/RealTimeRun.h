#pragma once

#include <cstdint>
#include <optional>

#include "platform/screensaver/SaverBundle.h"
#include "tools/saver-host/PassOutput.h"
#include "tools/saver-host/SignalWatch.h"
#include "tools/saver-host/x11/RandrScreenCache.h"
#include "tools/saver-host/x11/XConnection.h"
#include "tools/saver-host/x11/XTarget.h"

namespace kit {

/// What a run on a display needs to know besides its window.
struct RealTimeSettings {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    bool fps = false;
    /// The frames' interval in seconds, in place of the one the view set.
    std::optional<double> interval;
};

/// Runs a saver in a window in real time, until a limit, a key, the window's close button or
/// a signal stops it: the first pass, startAnimation, then animateOneFrame at the view's
/// interval (or the settings') from deadlines on the monotonic clock (after a stall the frames it
/// missed are skipped, never run in a burst), timers between frames, and a display pass whenever
/// the view asks for one. The view follows the window's size, and the picture is shown again on
/// Expose, and `screens` follows the server's changes to its monitors. Ends with stopAnimation
/// and teardown. Returns the frames run; throws HostError (failed) when the window goes away.
std::int64_t runRealTime(XConnection& x, XTarget& target, RandrScreenCache& screens,
                         SaverViewPointer view, const RealTimeSettings& settings,
                         PassOutput& output, const SignalWatch& signals);

}  // namespace kit
