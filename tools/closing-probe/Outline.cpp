#include "tools/closing-probe/Outline.h"

#include <cassert>
#include <cstdio>

#include "drawing/ShortestDecimal.h"
#include "polygons/ReferencePolygon.h"
#include "polygons/SteppedPolygon.h"

namespace kit::probe {

namespace {

Outline reference(std::string kind, bool movable) {
    Outline outline;
    outline.name = movable ? "reference polygon, moved" : "reference polygon";
    outline.id = movable ? "moved" : "reference";
    outline.kind = std::move(kind);
    outline.hair = reference_polygon::path();
    outline.clean = withoutLastVertex(outline.hair);
    outline.movable = movable;
    return outline;
}

// A stepped outline has one move, a line to each further vertex and the close.
std::size_t vertexCount(const NSBezierPath& path) {
    return path.elementCount() - 1;
}

}  // namespace

Outline referencePolygonInPlace() {
    return reference("reference", false);
}

Outline referencePolygonMoved() {
    return reference("reference moved", true);
}

Outline steppedOutline(std::int32_t sides, float size, float turn) {
    Outline outline;
    char name[96];
    std::snprintf(name, sizeof name, "%d sides, %g px, turn %g", static_cast<int>(sides),
                  static_cast<double>(size), static_cast<double>(turn));
    outline.name = name;
    outline.id = std::to_string(sides) + "s" + shortestDecimal(size) + "t" + shortestDecimal(turn);
    outline.kind = "stepped";
    outline.sides = sides;
    outline.size = size;
    outline.turn = turn;
    outline.hair = stepped_polygon::path(sides, stepped_polygon::fullTurn(), size, size);
    outline.clean = withoutLastVertex(outline.hair);
    return outline;
}

NSBezierPath withoutLastVertex(const NSBezierPath& path) {
    const std::vector<NSBezierPathElement>& elements = path.elements();
    assert(elements.size() >= 3 && elements.back().kind == NSBezierPathElement::Kind::closePath &&
           elements[elements.size() - 2].kind == NSBezierPathElement::Kind::lineTo);
    NSBezierPath clean = NSBezierPath::bezierPath();
    for (std::size_t i = 0; i + 2 < elements.size(); ++i) {
        const NSBezierPathElement& e = elements[i];
        if (e.kind == NSBezierPathElement::Kind::moveTo) {
            clean.moveToPoint(e.point);
        } else if (e.kind == NSBezierPathElement::Kind::lineTo) {
            clean.lineToPoint(e.point);
        } else {
            clean.closePath();
        }
    }
    clean.closePath();
    return clean;
}

bool hasExtraVertex(std::int32_t sides) {
    const NSBezierPath path = stepped_polygon::path(sides, stepped_polygon::fullTurn(), 100, 100);
    return vertexCount(path) > static_cast<std::size_t>(sides);
}

std::vector<std::int32_t> sidesWithExtraVertex(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> sides;
    for (std::int32_t n = from; n <= to; ++n) {
        if (hasExtraVertex(n)) sides.push_back(n);
    }
    return sides;
}

}  // namespace kit::probe
