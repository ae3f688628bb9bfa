#pragma once

#include <cstdint>

#include "drawing/NSBezierPath.h"

namespace stepped_polygon {

/// Twice pi as the stepped outlines use it: the arc cosine of -1 in single precision, doubled
/// (exactly).
float fullTurn();

/// The regular outline of `n` sides inscribed in the ellipse of `width` x `height` centred on
/// (0, 0), starting at its top (0, height / 2) and running clockwise (y up). The angle is
/// stepped by pi2 / n in single precision while it stays below `pi2`; for some n it ends a
/// hair below, and then the outline gets one vertex more, just before the first, and closes
/// from there with a segment a hair long. Every vertex is computed in double precision and
/// rounded to single, so the same arguments always give the same bits.
NSBezierPath path(std::int32_t n, float pi2, double width, double height);

}  // namespace stepped_polygon
