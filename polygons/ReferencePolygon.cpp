#include "polygons/ReferencePolygon.h"

namespace reference_polygon {

NSBezierPath path() {
    NSBezierPath polygon = NSBezierPath::bezierPath();
    polygon.moveToPoint(vertices[0]);
    for (std::size_t i = 1; i < vertices.size(); ++i) polygon.lineToPoint(vertices[i]);
    polygon.closePath();
    return polygon;
}

}  // namespace reference_polygon
