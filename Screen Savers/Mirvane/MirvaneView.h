#pragma once

#include <memory>

#include "drawing/NSBezierPath.h"
#include "platform/foundation/NSObject.h"
#include "platform/screensaver/ScreenSaverView.h"

/// The Mirvane saver's view and the module's principal class: a fixed square, 100 units on
/// a side, stroked in cyan over the base class's background whenever the host draws the view.
/// Nothing animates, and the view never asks to be drawn again.
class MirvaneView : public ScreenSaverView {
  public:
    /// The base initialiser, then the square and an animation interval of 1/30 s.
    bool initWithFrame(NSRect frame, bool isPreview) override;

    void startAnimation() override;
    void stopAnimation() override;
    /// Does nothing: the picture never changes.
    void animateOneFrame() override;
    /// The base's background of rect, then the whole square in cyan, whatever rect is.
    void drawRect(NSRect rect) override;
    /// Always false: there is nothing to configure.
    bool hasConfigureSheet() override;
    /// Always nothing.
    std::shared_ptr<NSObject> configureSheet() override;

    /// A new square from (100, 100) to (200, 200): four corners, the fourth side from the
    /// close. The same whatever the view's frame.
    NSBezierPath calculatePolygon() const;

  private:
    NSBezierPath testPolygon_;
};
