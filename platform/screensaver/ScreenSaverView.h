#pragma once

#include <memory>

#include "platform/appkit/NSView.h"
#include "platform/foundation/NSObject.h"

/// The base of every screen-saver view. The saver host creates one per screen or preview
/// area and calls it in this order: initWithFrame(frame, isPreview) once; startAnimation and
/// stopAnimation alternately, starting with startAnimation; animateOneFrame once per
/// animation interval while animating; drawRect whenever the view must be drawn; and
/// destruction last. Everything happens on the host's thread, between which the thread's
/// run loop fires the view's timers.
class ScreenSaverView : public NSView {
  public:
    ScreenSaverView() = default;

    /// Keeps the frame and the preview flag; the animation interval starts at 1/30 s. The
    /// host calls this form: a saver initialises itself by overriding it.
    virtual bool initWithFrame(NSRect frame, bool isPreview);
    /// The same as initWithFrame(frame, false). Final, so that a saver which overrides this
    /// form instead (which the host never calls) is told so by the compiler.
    bool initWithFrame(NSRect frame) final;

    /// True for the small preview area of a settings panel.
    bool isPreview() const { return isPreview_; }

    /// How often the host calls animateOneFrame while animating, in seconds.
    void setAnimationTimeInterval(double seconds) { animationTimeInterval_ = seconds; }
    double animationTimeInterval() const { return animationTimeInterval_; }

    virtual void startAnimation();
    virtual void stopAnimation();
    bool isAnimating() const { return isAnimating_; }

    /// One step of the animation. The base does nothing.
    virtual void animateOneFrame();

    /// Paints rect opaque black, through the drawing layer like any other drawing.
    void drawRect(NSRect rect) override;

    /// Whether the saver offers a configuration sheet; the base offers none.
    virtual bool hasConfigureSheet();
    /// The configuration sheet, or nullptr; the base has none.
    virtual std::shared_ptr<NSObject> configureSheet();

  private:
    bool isPreview_ = false;
    bool isAnimating_ = false;
    double animationTimeInterval_ = 0;
};
