#include "tools/closing-probe/RoundingGrid.h"

#include <cmath>

namespace kit::probe {

namespace {

// The renderers this probe knows, and where each rounds.
const RoundingGrid known[] = {
    {"cairo", 1.0 / 256, true,
     "Cairo rounds every point of a path to the nearest 1/256 pixel as it takes it, and drops "
     "a segment whose ends round to one point."},
    {"qt", 1.0 / 64, true,
     "Qt's raster engine strokes in double precision and rounds the stroke's outline to the "
     "nearest 1/64 pixel (26.6 fixed point) when it fills it."},
    {"agg", 1.0 / 256, true,
     "AGG strokes in double precision and rounds the stroke's outline to the nearest 1/256 "
     "pixel (its default subpixel accuracy) when it rasterises it."},
    {"x11", 1, false,
     "The X server takes whole pixels: the kit's X backend sends each point as the pixel it "
     "lies in, so a segment whose ends lie in one pixel has no length."},
};

double deviceCoordinate(bool isX, float coordinate, int imageHeight) {
    return isX ? double{coordinate} : imageHeight - double{coordinate};
}

bool straddlesIn(bool isX, const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight) {
    const float corner = isX ? placed.corner.x : placed.corner.y;
    const float extra = isX ? placed.extraVertex.x : placed.extraVertex.y;
    return grid.cellOf(deviceCoordinate(isX, corner, imageHeight)) !=
           grid.cellOf(deviceCoordinate(isX, extra, imageHeight));
}

}  // namespace

long long RoundingGrid::cellOf(double coordinate) const {
    const double steps = coordinate / step;
    return static_cast<long long>(nearest ? std::nearbyint(steps) : std::floor(steps));
}

double RoundingGrid::boundaryNear(double coordinate) const {
    // Nearest rounding changes half-way between multiples of the step, rounding down at them.
    const double shift = nearest ? 0.5 : 0;
    return (std::round(coordinate / step - shift) + shift) * step;
}

RoundingGrid roundingGridOf(std::string_view renderer) {
    for (const RoundingGrid& grid : known) {
        if (grid.renderer == renderer) return grid;
    }
    RoundingGrid grid = known[0];
    grid.renderer = renderer;
    grid.description =
        "This probe does not know where this renderer rounds: its straddles "
        "cross 1/256-pixel lines, as Cairo's do.";
    return grid;
}

bool hairStraddles(const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight) {
    return straddlesIn(true, grid, placed, imageHeight) ||
           straddlesIn(false, grid, placed, imageHeight);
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
        const float away = hair < 0 ? INFINITY : -INFINITY;
        float target = line;
        for (int ulps = 1; ulps <= 8; ++ulps) {
            target = std::nextafter(target, away);
            Placement placement = start;
            placement.kind = PlacementKind::straddle;
            double& translation = isX ? placement.translationX : placement.translationY;
            translation += double{target} - corner;
            float& offset = isX ? placement.offset.x : placement.offset.y;
            offset = static_cast<float>(translation - (isX ? frame.originX : frame.originY));
            const PlacedOutline placed = place(outline, placement);
            if (straddlesIn(isX, grid, placed, frame.height)) return placement;
        }
    }
    return std::nullopt;
}

}  // namespace kit::probe
