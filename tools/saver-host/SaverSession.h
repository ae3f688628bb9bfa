#pragma once

#include <cstdint>

#include "platform/foundation/RunLoop.h"
#include "platform/screensaver/SaverBundle.h"
#include "tools/saver-host/FrameSchedule.h"
#include "tools/saver-host/PassOutput.h"

namespace kit {

/// One saver view, driven in the order every saver relies on: the first display pass, then
/// startAnimation; animation frames, each followed by a pass when the view asked for one;
/// then stopAnimation and teardown. The host's clocks decide when each step runs.
class SaverSession {
  public:
    /// Takes the view (created by the host) and the output its passes go to.
    SaverSession(SaverViewPointer view, PassOutput& output);
    /// Stops the animation if it runs and tears the view down, as end() does.
    ~SaverSession();
    SaverSession(const SaverSession&) = delete;
    SaverSession& operator=(const SaverSession&) = delete;

    /// The first pass, of the view's bounds at `now`, then startAnimation. Returns the
    /// schedule of the animation frames, from the interval the view set.
    FrameSchedule begin(Nanoseconds now);

    /// One animation frame at `now`: animateOneFrame, then a pass of the bounds if the view
    /// asked to be displayed since the last pass.
    void frame(Nanoseconds now);

    /// A pass of the bounds at `now` if the view asked for one (after a timer fired, say).
    void displayIfNeeded(Nanoseconds now);

    /// The view follows a new size of what it is shown in (through setFrameSize, which a saver
    /// may override to hear of it), and is drawn whole at `now`.
    void resize(NSSize size, Nanoseconds now);

    /// stopAnimation, then teardown. Nothing happens after it; a second call does nothing.
    void end();

    std::int64_t framesRun() const { return frames_; }

  private:
    SaverViewPointer view_;
    PassOutput& output_;
    std::int64_t frames_ = 0;
    bool started_ = false;
};

}  // namespace kit
