/*
 * Places outlines in the image and sizes that image. frameFor picks a whole-pixel origin that
 * leaves room around the turned outline, gridPlacement adds a sub-pixel offset to it, and place
 * applies the result to both paths; centreOf and cornerReach then measure the placed clean path.
 */
#include "tools/closing-probe/Placement.h"

#include <algorithm>
#include <cmath>

#include "drawing/NSAffineTransform.h"
#include "drawing/StrokeReach.h"

namespace kit::probe {

namespace {

NSAffineTransform transformOf(const Outline& outline, double x, double y) {
    // The calls read in reverse of their effect: points are turned about the outline's origin
    // first and moved afterwards. Swapping them would swing the translation round with the turn.
    NSAffineTransform transform = NSAffineTransform::transform();
    transform.translateXBy(x, y);
    transform.rotateByRadians(outline.turn);
    return transform;
}

// The vertex before the close: the extra one of a path with a hair.
NSPoint lastVertex(const NSBezierPath& path) {
    return path.elements()[path.elementCount() - 2].point;
}

}  // namespace

const char* nameOf(PlacementKind kind) {
    switch (kind) {
        case PlacementKind::inPlace:
            return "in place";
        case PlacementKind::grid:
            break;
        case PlacementKind::straddle:
            return "straddle";
    }
    return "grid";
}

Frame frameFor(const Outline& outline, const StrokeStyle& style) {
    StrokeStyle mitered = style;
    mitered.join = LineJoin::miter;
    const double reach = strokeReach(mitered) + antialiasingReach;
    // The bounds of the turned outline, before it is moved.
    const NSRect turned = transformOf(outline, 0, 0).transformBezierPath(outline.hair).bounds();
    Frame frame;
    if (outline.movable) {
        // Rounding up keeps the origin whole without eating into the margin: with a reach of 7.3
        // and a left edge at -20.5, the origin is 28 and the edge lands at 7.5.
        frame.originX = std::ceil(reach - NSMinX(turned));
        frame.originY = std::ceil(reach - NSMinY(turned));
    }
    // One pixel more for offsets below a pixel.
    frame.width = static_cast<int>(std::ceil(frame.originX + NSMaxX(turned) + reach + 1));
    frame.height = static_cast<int>(std::ceil(frame.originY + NSMaxY(turned) + reach + 1));
    return frame;
}

Placement gridPlacement(const Outline& outline, const Frame& frame, NSPoint offset) {
    if (!outline.movable) return {PlacementKind::inPlace, {}, 0, 0, {}, 0};
    return {PlacementKind::grid, offset, frame.originX + offset.x, frame.originY + offset.y, {}, 0};
}

NSPoint centreOf(const PlacedOutline& placed) {
    const NSRect box = placed.clean.bounds();
    return {static_cast<float>((double{NSMinX(box)} + NSMaxX(box)) / 2),
            static_cast<float>((double{NSMinY(box)} + NSMaxY(box)) / 2)};
}

double cornerReach(const PlacedOutline& placed, const StrokeStyle& style) {
    const std::vector<NSBezierPathElement>& clean = placed.clean.elements();
    // The three points are the vertex before the corner, the corner and the vertex after it. The
    // clean path is used because the hair's tiny last segment would give a different angle.
    return joinReach(lastVertex(placed.clean), clean.front().point, clean[1].point, style) +
           antialiasingReach;
}

PlacedOutline place(const Outline& outline, const Placement& placement) {
    const NSAffineTransform transform =
        transformOf(outline, placement.translationX, placement.translationY);
    // Both paths go through one transform, so that placement adds no difference of its own between
    // them.
    PlacedOutline placed{transform.transformBezierPath(outline.hair),
                         transform.transformBezierPath(outline.clean),
                         {},
                         {}};
    placed.corner = placed.hair.elements().front().point;
    placed.extraVertex = lastVertex(placed.hair);
    return placed;
}

}  // namespace kit::probe
