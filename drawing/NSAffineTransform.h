#pragma once

#include "drawing/NSBezierPath.h"
#include "drawing/NSGeometry.h"

/// A 2-D affine transform, held in double precision. A point (p, q) maps to
/// (m11 p + m21 q + tX, m12 p + m22 q + tY), rounded to single precision at the end.
class NSAffineTransform {
  public:
    /// The identity transform.
    static NSAffineTransform transform() { return NSAffineTransform(); }

    /// Moves everything the transform maps by (x, y), applied before the transform so far.
    void translateXBy(double x, double yBy);
    /// Turns everything the transform maps counter-clockwise (y up) about the origin,
    /// applied before the transform so far. After translateXBy(x, y) then rotateByRadians(a),
    /// (p, q) maps to (p cos a - q sin a + x, p sin a + q cos a + y).
    void rotateByRadians(double angle);

    NSPoint transformPoint(NSPoint point) const;
    /// A new path of the same elements with every point mapped; the argument is unchanged.
    NSBezierPath transformBezierPath(const NSBezierPath& path) const;

  private:
    double m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1, tX_ = 0, tY_ = 0;
};
