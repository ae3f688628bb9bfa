#pragma once

#include <functional>
#include <vector>

#include "drawing/NSBezierPath.h"
#include "drawing/NSGeometry.h"
#include "platform/screensaver/ScreenSaverView.h"

/// A saver view for counting what a host allocates a frame: every frame changes its picture in
/// many places far apart, and the view itself allocates nothing once made. A grid of small
/// squares, each a pixel further to the right every frame and back every 16th, and a few
/// stars stroked at one of eight places, their paths made once. Like the random polygon saver,
/// which does so for every shape it makes, it asks for the screens, here every frame.
class ScatteredDamageView : public ScreenSaverView {
  public:
    /// Called at the end of each frame with the frame's number, from 1.
    std::function<void(long frame)> frameRan;

    /// The base initialiser, an animation interval of 1/60 s, and the squares and stars.
    bool initWithFrame(NSRect frame, bool isPreview) override;
    void animateOneFrame() override;
    void drawRect(NSRect rect) override;

    /// The largest screen's area as last asked, so that the asking is not optimised away.
    float largestScreenArea() const { return largestScreenArea_; }

  private:
    std::vector<NSPoint> squares_;
    /// Each star's path at each of its places, star by star.
    std::vector<NSBezierPath> stars_;
    long frames_ = 0;
    float largestScreenArea_ = 0;
};
