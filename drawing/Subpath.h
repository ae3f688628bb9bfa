#pragma once

#include <vector>

#include "drawing/NSBezierPath.h"

namespace kit {

/// One connected run of a path's segments, in the form a renderer without a current point
/// of its own takes it: the points in order, and whether the run closes back to its first.
struct Subpath {
    std::vector<NSPoint> points;
    bool closed = false;

    friend bool operator==(const Subpath&, const Subpath&) = default;
};

/// The subpaths of `path`, read as Cairo reads a path, so that every renderer draws the same
/// segments: a lineTo with no current point starts a subpath at its point, and after a
/// closePath a lineTo starts a new subpath from the closed one's first point. Every point is
/// kept exactly as the path holds it, however close to its neighbour.
std::vector<Subpath> subpathsOf(const NSBezierPath& path);

}  // namespace kit
