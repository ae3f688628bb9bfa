#include "polygons/SteppedPolygon.h"

#include <cmath>

namespace stepped_polygon {

float fullTurn() {
    const float pi = acosf(-1.0f);
    return pi + pi;
}

NSBezierPath path(std::int32_t n, float pi2, double width, double height) {
    NSBezierPath path = NSBezierPath::bezierPath();
    const float step = pi2 / static_cast<float>(n);
    // The angle is stepped in single precision: after n steps it can end a hair below pi2,
    // and then one more vertex, just before the first, belongs to the outline.
    for (float angle = 0; pi2 > angle; angle = angle + step) {
        const NSPoint vertex{static_cast<float>(sin(static_cast<double>(angle)) * width * 0.5),
                             static_cast<float>(cos(static_cast<double>(angle)) * height * 0.5)};
        if (angle == 0) {
            path.moveToPoint(vertex);
        } else {
            path.lineToPoint(vertex);
        }
    }
    path.closePath();
    return path;
}

}  // namespace stepped_polygon
