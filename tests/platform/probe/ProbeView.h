#pragma once

#include <string>
#include <vector>

#include "platform/foundation/NSTimer.h"
#include "platform/screensaver/ScreenSaverView.h"

/// A saver view for testing hosts. It logs every call a host makes as "call@ns" on the run
/// loop's clock, fires timers of its own like a real saver would, and draws what it has seen
/// into each pass (a fillRect whose x is its frame count and y its timer firings), so that a
/// recording made by a host in another process shows it too.
class ProbeView : public ScreenSaverView {
  public:
    ~ProbeView() override;

    /// The base initialiser, then an animation interval of 1/60 s.
    bool initWithFrame(NSRect frame, bool isPreview) override;
    /// Schedules one repeating timer per entry of timerIntervals, in order.
    void startAnimation() override;
    /// Invalidates the timers.
    void stopAnimation() override;
    /// Counts the frame; asks for a redraw on every redrawEvery-th frame.
    void animateOneFrame() override;
    void drawRect(NSRect rect) override;

    /// "frame 0,0,640,480 preview screens 0,0,640,480": the frame, the preview flag and the
    /// screens as the view sees them now. Virtual, so that on a view that a bundle made it
    /// runs the module's code.
    virtual std::string surroundings() const;

    /// The intervals of the timers that startAnimation schedules; timer i logs "timer<i>".
    std::vector<double> timerIntervals = {0.1};
    /// Every how many frames a frame asks for a redraw (0: never). A timer firing always
    /// asks for one.
    int redrawEvery = 1;
    /// Where calls are logged, if anywhere. It must outlive the view.
    std::vector<std::string>* log = nullptr;

  private:
    void note(const std::string& call) const;
    void timerFired(const NSTimer& timer);

    std::vector<NSTimer> timers_;
    long frames_ = 0;
    long firings_ = 0;
};
