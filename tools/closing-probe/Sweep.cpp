/*
 * Expands a choice of shapes and styles into the outlines to draw, and one outline into the
 * placements to draw it at. The sweep carries the grid and straddle counts along unexpanded,
 * because straddles depend on a renderer's rounding and are worked out per outline and frame.
 */
#include "tools/closing-probe/Sweep.h"

#include "tools/closing-probe/Straddle.h"

namespace kit::probe {

Sweep sweepOf(const SweepChoice& choice) {
    Sweep sweep{{}, choice.widths, choice.joins, choice.grid, choice.straddles, std::nullopt};
    if (choice.referenceInPlace) sweep.outlines.push_back(referencePolygonInPlace());
    if (choice.referenceMoved) sweep.outlines.push_back(referencePolygonMoved());
    if (!choice.stepped) return sweep;
    // The turn varies fastest: 2 side counts, 3 sizes and 4 turns give 24 outlines.
    for (const std::int32_t sides : choice.sides) {
        for (const float size : choice.sizes) {
            for (const float turn : choice.turns) {
                sweep.outlines.push_back(steppedOutline(sides, size, turn));
            }
        }
    }
    return sweep;
}

const char* nameOf(LineJoin join) {
    return choose(join, "miter", "round", "bevel");
}

StrokeStyle probeStyle(float width, LineJoin join) {
    StrokeStyle style = platformStrokeStyle;
    style.width = width;
    style.join = join;
    return style;
}

std::vector<Placement> placementsOf(const Outline& outline, const Frame& frame,
                                    const std::optional<RoundingGrid>& rounding, int grid,
                                    int straddles, long& impossible) {
    if (!outline.movable) return {gridPlacement(outline, frame, {})};
    std::vector<Placement> placements;
    // Offsets run row by row and stay below 1, where the pixel pattern would repeat: with a grid
    // of 4, the placement at index 9 is column 1, row 2, offset (0.25, 0.5).
    for (int row = 0; row < grid; ++row) {
        for (int column = 0; column < grid; ++column) {
            const NSPoint offset{static_cast<float>(column) / static_cast<float>(grid),
                                 static_cast<float>(row) / static_cast<float>(grid)};
            placements.push_back(gridPlacement(outline, frame, offset));
        }
    }
    // Without a known rounding the loop never starts, so nothing is counted as impossible either.
    for (int k = 0; rounding && k < straddles; ++k) {
        const float other = static_cast<float>(k) / static_cast<float>(straddles);
        if (auto placement = straddlePlacement(outline, frame, *rounding, other)) {
            placements.push_back(*placement);
        } else {
            // Adds to the caller's total, which is not reset here.
            ++impossible;
        }
    }
    return placements;
}

}  // namespace kit::probe
