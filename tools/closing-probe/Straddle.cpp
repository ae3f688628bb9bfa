/*
 * Tells whether a grid's rounding parts the two ends of a hair, the corner and the extra vertex,
 * and finds placements where it does. Both tests work one axis at a time, on coordinates turned
 * into the image's own. The search accepts a candidate only after placing the outline again and
 * passing it through the same per-axis test.
 */
#include "tools/closing-probe/Straddle.h"

#include <cmath>

namespace kit::probe {

namespace {

double deviceCoordinate(bool isX, float coordinate, int imageHeight) {
    return isX ? double{coordinate} : imageHeight - double{coordinate};
}

bool straddlesIn(bool isX, const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight) {
    const float corner = isX ? placed.corner.x : placed.corner.y;
    const float extra = isX ? placed.extraVertex.x : placed.extraVertex.y;
    return grid.cellOf(deviceCoordinate(isX, corner, imageHeight)) !=
           grid.cellOf(deviceCoordinate(isX, extra, imageHeight));
}

bool onTieIn(bool isX, const RoundingGrid& grid, NSPoint point, int imageHeight) {
    return grid.onTie(deviceCoordinate(isX, isX ? point.x : point.y, imageHeight));
}

}  // namespace

bool hairStraddles(const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight) {
    return straddlesIn(true, grid, placed, imageHeight) ||
           straddlesIn(false, grid, placed, imageHeight);
}

bool hairEndOnTie(const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight) {
    for (const bool isX : {true, false}) {
        if (onTieIn(isX, grid, placed.corner, imageHeight) ||
            onTieIn(isX, grid, placed.extraVertex, imageHeight)) {
            return true;
        }
    }
    return false;
}

std::optional<Placement> straddlePlacement(const Outline& outline, const Frame& frame,
                                           const RoundingGrid& grid, float otherOffset) {
    if (!outline.movable) return std::nullopt;
    const Placement start = gridPlacement(outline, frame, {otherOffset, otherOffset});
    const PlacedOutline base = place(outline, start);
    const double hairX = double{base.extraVertex.x} - base.corner.x;
    const double hairY = double{base.extraVertex.y} - base.corner.y;
    const bool xFirst = std::fabs(hairX) >= std::fabs(hairY);
    for (const bool isX : {xFirst, !xFirst}) {
        const double hair = isX ? hairX : hairY;
        if (hair == 0) continue;
        const double corner = isX ? base.corner.x : base.corner.y;
        // The corner goes on the far side of the line from the extra vertex, a few units in
        // the last place past it, the fewest that keep the extra vertex on the near side.
        const float line = static_cast<float>(grid.boundaryNear(corner));
        // A negative hair puts the extra vertex below the corner, so the corner must end up above
        // the line, and nextafter climbs towards positive infinity.
        const float away = hair < 0 ? INFINITY : -INFINITY;
        float target = line;
        for (int ulps = 1; ulps <= 8; ++ulps) {
            target = std::nextafter(target, away);
            // Every try starts again from the base placement, so shifts do not add up; only the
            // target moves on, by one more unit in the last place.
            Placement placement = start;
            placement.kind = PlacementKind::straddle;
            placement.straddled = grid;
            placement.straddleFrom = otherOffset;
            double& translation = isX ? placement.translationX : placement.translationY;
            translation += double{target} - corner;
            float& offset = isX ? placement.offset.x : placement.offset.y;
            // Derived again from the shifted translation, so that offset and translation describe
            // the same position relative to the frame's origin.
            offset = static_cast<float>(translation - (isX ? frame.originX : frame.originY));
            const PlacedOutline placed = place(outline, placement);
            if (straddlesIn(isX, grid, placed, frame.height)) return placement;
        }
    }
    return std::nullopt;
}

}  // namespace kit::probe
