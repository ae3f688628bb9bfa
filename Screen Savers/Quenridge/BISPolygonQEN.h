#pragma once

#include <cstdint>

#include "Screen Savers/Quenridge/OnScreenObjectQEN.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSGeometry.h"

/// A regular polygon of 3 to 12 sides inscribed in the ellipse of the shape's width and
/// height, centred on the shape's position, drifting with the base's velocity and turning
/// by a constant spin every frame. Its outline is built once, around (0, 0), by stepping an
/// angle in single precision; for 6, 7, 8, 9, 11 and 12 sides that leaves one vertex more, a
/// hair before the first. Three fractions more than the base's: sides, start turn, spin.
class BISPolygonQEN : public OnScreenObjectQEN {
  public:
    /// The base's initialiser, then the aspect limit, the clearance from the frame's edges,
    /// the side count, the outline, the start turn and the spin.
    bool initInFrame(NSRect frame) override;

    /// A new outline of `n` sides for the current width and height, centred on (0, 0), not
    /// turned, starting at (0, height / 2) and running clockwise (y up).
    NSBezierPath calculateBISPolygonPath() const;
    /// Strokes the outline in the shape's colour, turned by `rotation` about its centre and
    /// centred on the position (the lower-left corner of the shape's rectangle).
    void draw() override;
    /// Turns by the spin, back to exactly 0 beyond a full turn either way, then the base's
    /// move.
    void move() override;
    /// A new path of the reference polygon; reads and writes nothing of the shape.
    NSBezierPath calculateTestPolygon() const;

    /// Sides, 3 to 12.
    std::int32_t n() const { return n_; }
    /// The current turn, in radians.
    float rotation() const { return rotation_; }
    /// The turn added every frame, at most 2 pi / 60 either way.
    float deltaRotation() const { return deltaRotation_; }
    /// Pi in single precision.
    float pi() const { return pi_; }
    /// Twice pi: the bound of the angle loop and of the turn.
    float pi2() const { return pi2_; }
    /// The divisor of the spin, in seconds.
    float maxSecondsPerRotation() const { return maxSecondsPerRotation_; }
    /// The outline before it is placed and turned.
    const NSBezierPath& bisPolygonPath() const { return bisPolygonPath_; }

  protected:
    /// Makes neither side less than half the other, the width first. The lifetime rectangle
    /// keeps the size it was computed from.
    void limitAspect();
    /// Moves a shape whose half size reaches over an edge of a frame of `frameSize` (edges at
    /// 0 and at the frame's width and height) by its width or height, the left, bottom,
    /// right and top edges in that order, each test seeing what the ones before it did.
    void clearEdges(NSSize frameSize);

    std::int32_t n_ = 0;
    float rotation_ = 0;
    float deltaRotation_ = 0;
    float pi_ = 0;
    float pi2_ = 0;
    float maxSecondsPerRotation_ = 0;
    NSBezierPath bisPolygonPath_;
};
