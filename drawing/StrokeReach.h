#pragma once

#include "drawing/NSBezierPath.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The smallest box holding a set of points, each grown by its own distance, in view units
/// and double precision (where growing it rounds nothing away), and whether every point was
/// finite. Empty until a point is added.
struct ViewExtent {
    double left;
    double bottom;
    double right;
    double top;
    bool finite = true;

    ViewExtent();
    /// Grows the box to hold every point within `reach` of (x, y).
    void add(double x, double y, double reach = 0);
    bool isEmpty() const { return !(left <= right); }
};

/// How far from its path a stroke in `style` can paint at most, anywhere on any path, in view
/// units: half the line width, times the miter limit where miter joins are drawn (a miter's
/// point lies at most that far from its corner), and times √2 for square caps, whose corners
/// lie that far from an end.
double strokeReach(const StrokeStyle& style);

/// How far from the corner `at` a stroke in `style` can paint, where the path comes from
/// `from` and goes on to `to`: the miter that the corner's angle makes, or half the width
/// where the corner is bevelled or rounded. Allows for every renderer of the kit: for the
/// points a renderer rounds (by up to a pixel) before it measures the angle, and for the
/// X server's fixed miter limit of 11°. Never more than a little past strokeReach.
double joinReach(NSPoint from, NSPoint at, NSPoint to, const StrokeStyle& style);

/// The box a stroke of `path` in `style` can paint in, in view units, before anti-aliasing:
/// every point of the path grown by what the stroke reaches there (joinReach at a corner, the
/// cap's reach at an open end). Reads the path's subpaths as subpathsOf does, without
/// allocating.
ViewExtent strokeExtent(const NSBezierPath& path, const StrokeStyle& style);

}  // namespace kit
