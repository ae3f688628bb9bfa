/*
 * Builds outlines whose hair is known in advance, for tests that need a predictable result. Each
 * takes the same stepped outline and differs in one extra vertex, which withExtraVertex asks of a
 * callback given the clean path's last and first vertices. The clean path is left as it was, so
 * the pair differs by that vertex alone.
 */
#include "tests/closing-probe/FixtureOutlines.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kit::probe {

namespace {

// The outline with `extra` as its last vertex, from where it closes to its first.
Outline withExtraVertex(const char* name,
                        const std::function<NSPoint(NSPoint last, NSPoint first)>& extra) {
    Outline outline = steppedOutline(7, 40, 0);
    outline.name = name;
    // An id fit for a file name.
    outline.id = name;
    std::replace(outline.id.begin(), outline.id.end(), ' ', '_');
    outline.kind = "fixture";
    outline.sides = 0;
    const auto& elements = outline.clean.elements();
    // The final element is the closePath, so the last vertex is the one before it.
    const NSPoint first = elements.front().point, last = elements[elements.size() - 2].point;
    NSBezierPath hair = NSBezierPath::bezierPath();
    for (const NSBezierPathElement& e : outline.clean.elements()) {
        switch (e.kind) {
            case NSBezierPathElement::Kind::moveTo:
                hair.moveToPoint(e.point);
                break;
            case NSBezierPathElement::Kind::lineTo:
                hair.lineToPoint(e.point);
                break;
            case NSBezierPathElement::Kind::closePath:
                // Added before closing, so the closing segment runs from the extra vertex to the
                // first.
                hair.lineToPoint(extra(last, first));
                hair.closePath();
                break;
        }
    }
    outline.hair = hair;
    return outline;
}

}  // namespace

Outline exactDuplicateOfFirstVertex() {
    return withExtraVertex("exact duplicate", [](NSPoint, NSPoint first) { return first; });
}

// Carries the closing side on past the first vertex by `length`: from (0, 0) to (3, 4) with length
// 10, the scale is 2 and the vertex (9, 12). The two vertices must differ, as their distance is
// the divisor.
Outline spikePastFirstVertex(float length) {
    return withExtraVertex("spike", [length](NSPoint last, NSPoint first) {
        const double dx = double{first.x} - last.x, dy = double{first.y} - last.y;
        const double scale = length / std::hypot(dx, dy);
        return NSPoint{static_cast<float>(first.x + dx * scale),
                       static_cast<float>(first.y + dy * scale)};
    });
}

Outline streakThroughTheCentre() {
    return withExtraVertex("streak", [](NSPoint, NSPoint) { return NSPoint{0, 0}; });
}

}  // namespace kit::probe
