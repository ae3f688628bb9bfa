#pragma once

#include "drawing/NSBezierPath.h"
#include "drawing/StrokeStyle.h"

namespace kit::probe {

/// One picture an outside renderer draws: `path` stroked white in `style` on a black canvas of
/// width x height pixels, the path in the y-up coordinates of a view of that size drawn 1:1.
struct StrokeCase {
    int width = 0;
    int height = 0;
    StrokeStyle style = platformStrokeStyle;
    const NSBezierPath* path = nullptr;
};

}  // namespace kit::probe
