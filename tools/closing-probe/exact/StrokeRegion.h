#pragma once

#include <span>

#include "drawing/NSGeometry.h"
#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/exact/ExactNumbers.h"

namespace kit::probe::exact {

/// The boundary of what a stroke of the closed outline through `vertices` covers in `style`:
/// the union of each segment's rectangle and each vertex's join (the miter wedge while the
/// miter is within the limit, the bevel triangle past it). Points equal to the one before
/// (and a last one equal to the first) are dropped; every other segment is kept, however
/// short. The style must have miter or bevel joins and the non-zero rule.
Boundary strokeBoundary(std::span<const NSPoint> vertices, const StrokeStyle& style);

}  // namespace kit::probe::exact
