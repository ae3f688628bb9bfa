#pragma once

#include <memory>
#include <vector>

#include "Screen Savers/Quenridge/BISPolygonQEN.h"
#include "platform/foundation/NSTimer.h"
#include "platform/screensaver/ScreenSaverView.h"

/// The random polygon saver's view and the module's principal class. While the host
/// animates it, a spawn timer adds a new polygon over the view's bounds every 0.1 s; every
/// frame (1/60 s) moves every live polygon and culls, in the same frame, those that have left
/// their lifetime rectangle. Drawing paints the base's background and then every live
/// polygon, oldest first, so newer ones lie on top.
///
/// Ownership: the live list owns the polygons. During a frame the kill list takes a second
/// reference to each polygon found ready to die; removing it from the live list and then
/// emptying the kill list destroys it, before the frame asks for a redraw.
class QuenridgeView : public ScreenSaverView {
  public:
    /// A list of polygons, oldest first.
    using ShapeList = std::vector<std::shared_ptr<BISPolygonQEN>>;

    QuenridgeView() = default;
    /// Invalidates a spawn timer that is still scheduled, so that nothing can call the view
    /// once it is gone, then drops the live list (and its polygons) and the kill list.
    ~QuenridgeView() override;

    /// The base initialiser, the live list and the kill list, and an animation interval of
    /// 1/60 s. When a list cannot be made it prints which one on standard output and returns
    /// false, and no view is made.
    bool initWithFrame(NSRect frame, bool isPreview) override;
    /// Schedules the spawn timer (every 0.1 s, repeating), then the base's startAnimation. A
    /// timer of an earlier start that is still running is invalidated first, so that there is
    /// never more than one.
    void startAnimation() override;
    /// Invalidates the spawn timer, then the base's stopAnimation. The polygons stay.
    void stopAnimation() override;
    /// The base's background of rect, then every live polygon, oldest first, whatever rect is.
    void drawRect(NSRect rect) override;
    /// One tick.
    void animateOneFrame() override;
    /// Always false: there is nothing to configure.
    bool hasConfigureSheet() override;
    /// Always nothing.
    std::shared_ptr<NSObject> configureSheet() override;

    /// Adds a polygon made over the current bounds to the live list and asks for a redraw.
    /// The timer argument is not used.
    virtual void spawn(const NSTimer& timer);
    /// Moves every live polygon, culls those ready to die (each told die, in live-list
    /// order), and asks for a redraw, also when nothing moved or died.
    virtual void tick();

    /// The live list. Empty only before the first spawn or after every polygon was culled.
    const ShapeList& objectArray() const { return *objectArray_; }
    /// The kill list; empty except inside a tick.
    const ShapeList& killArray() const { return *killArray_; }
    /// The timer the latest startAnimation scheduled (a handle, not an owner).
    const NSTimer& spawnTimer() const { return spawnTimer_; }

  protected:
    /// A new empty list, or nullptr when none can be made (out of memory).
    virtual std::unique_ptr<ShapeList> newShapeList();

    std::unique_ptr<ShapeList> objectArray_;
    std::unique_ptr<ShapeList> killArray_;
    NSTimer spawnTimer_;
};
