#pragma once

#include <memory>

#include "drawing/NSColor.h"
#include "drawing/NSGeometry.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSObject.h"

/// The base of every shape that the random polygon saver spawns over its view: where the
/// shape was created, its rectangle (position and size), its drift per frame, its colour and
/// its lifetime rectangle. Size, position, colour and drift come from ten unit random
/// fractions taken in a fixed order. The base draws nothing.
///
/// Shapes are made in two steps, like views: construction zeroes every field, then
/// initInFrame runs each class's initialiser, base first. make<Shape>(frame) does both and
/// returns nullptr when an initialiser returns false. Every operation is virtual, and the
/// base's own calls reach a subclass's replacement (move calls prepareToDie).
class OnScreenObjectQEN : public NSObject {
  public:
    OnScreenObjectQEN() = default;
    OnScreenObjectQEN(const OnScreenObjectQEN&) = delete;
    OnScreenObjectQEN& operator=(const OnScreenObjectQEN&) = delete;

    /// Creates a Shape and runs its initialiser with the frame; nullptr if that returns false.
    template <class Shape>
    static std::shared_ptr<Shape> make(NSRect frame) {
        auto shape = std::make_shared<Shape>();
        if (!shape->initInFrame(frame)) return nullptr;
        return shape;
    }

    /// Sets the shape up for a view whose rectangle is `frame` (the saver passes its bounds):
    /// a size scaled by the view's size relative to the largest screen, a position inside the
    /// frame's size, a colour, a drift and the lifetime rectangle. Takes ten fractions.
    virtual bool initInFrame(NSRect frame);

    /// Draws the shape in the running drawing pass; the base draws nothing.
    virtual void draw();
    /// One frame: drifts by the velocity, then prepares to die once the shape's rectangle no
    /// longer meets the lifetime rectangle.
    virtual void move();
    /// Takes `rect` as the enclosing view's and recomputes the lifetime rectangle from it and
    /// the current size.
    virtual void updateRectOfEnclosingView(NSRect rect);
    /// Whether the shape has left its lifetime rectangle; once true it stays true.
    virtual bool readyToDie() const;
    /// Marks the shape ready to die.
    virtual void prepareToDie();
    /// Told just before the saver drops the shape; the base does nothing.
    virtual void die();

    /// The rectangle the shape was created in.
    NSRect rectOfEnclosingView() const { return rectOfEnclosingView_; }
    /// The enclosing view's rectangle grown by the shape's width on the left and right and by
    /// its height at the bottom and top, from the size at the end of the base's initialiser.
    NSRect objectLifetimeRect() const { return objectLifetimeRect_; }
    /// The shape's rectangle: its position (the origin) and its size.
    NSRect enclosingRectOfObject() const { return enclosingRectOfObject_; }
    const NSColor& objectColor() const { return objectColor_; }
    /// Drift per frame, in view units.
    float xVelocity() const { return xVelocity_; }
    float yVelocity() const { return yVelocity_; }
    /// The largest width or height on a view as large as the largest screen.
    float maxObjectSize() const { return maxObjectSize_; }
    /// The view's size relative to the largest screen, along the view's longer side.
    float normalFactor() const { return normalFactor_; }
    /// The frame rate that velocities and spin are divided by.
    float framesPerSecond() const { return framesPerSecond_; }
    /// True: the shape is filled; false (always, as set up): it is stroked.
    bool fillOrStroke() const { return fillOrStroke_; }
    /// A millisecond date formatter that the shape keeps but never formats with.
    const NSDateFormatter* dateFormatter() const { return dateFormatter_.get(); }

  protected:
    NSRect rectOfEnclosingView_;
    NSRect objectLifetimeRect_;
    NSRect enclosingRectOfObject_;
    NSColor objectColor_ = NSColor::colorWithCalibratedRed(0, 0, 0, 0);
    float xVelocity_ = 0;
    float yVelocity_ = 0;
    float maxObjectSize_ = 0;
    float normalFactor_ = 0;
    float framesPerSecond_ = 0;
    bool fillOrStroke_ = false;
    bool readyToDie_ = false;
    std::unique_ptr<NSDateFormatter> dateFormatter_;
};
