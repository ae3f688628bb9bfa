#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/NSGeometry.h"
#include "platform/screensaver/SaverBundle.h"
#include "tools/saver-host/PassOutput.h"

namespace kit {

/// What a headless run needs to know.
struct HeadlessSettings {
    /// The view's frame is (0, 0) and this size.
    NSSize size = {1280, 720};
    bool preview = false;
    /// The screens' sizes, side by side from the left in this order; empty for one screen of
    /// the view's size.
    std::vector<NSSize> screens;
    /// Stop after this many frames.
    std::optional<std::int64_t> frames;
    /// Stop after this many seconds of real time.
    std::optional<double> seconds;
};

/// Creates the view for a frame and a preview flag; throws when its initialiser refuses
/// (makeSaverView).
using ViewFactory = std::function<SaverViewPointer(NSRect frame, bool isPreview)>;

/// Runs a saver with no display on a virtual clock of whole nanoseconds, so that the same
/// settings always give the same passes (docs/saver-host.md, "The headless clock"): pass 0 at
/// time 0, startAnimation, then frame j at round(j × I × 1e9) after every timer due by then,
/// each frame followed by a pass if the view asked for one; after the last frame,
/// stopAnimation and teardown. The clock is the calling thread's run loop's, counted from
/// where it stood at the start.
///
/// `stopRequested` is asked before every frame (for SIGTERM, SIGINT and SIGHUP). Returns the number
/// of frames run; lets through what `makeView` throws.
std::int64_t runHeadless(const ViewFactory& makeView, const HeadlessSettings& settings,
                         PassOutput& output, const std::function<bool()>& stopRequested);

}  // namespace kit
