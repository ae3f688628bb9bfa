#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/Outline.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/RoundingGrid.h"

namespace kit::probe {

/// The ranges of what the probe draws: side counts (the saver's are 3 to 12), and sizes and
/// widths that keep pictures below about 4000 pixels on a side.
inline constexpr int fewestSides = 3, mostSides = 1000;
inline constexpr float largestSize = 2000, widestLine = 100;

/// Which shapes a sweep draws, and how.
struct SweepChoice {
    bool referenceInPlace = true;
    bool referenceMoved = true;
    /// The random polygon saver's outlines, for every side count, size and turn below.
    bool stepped = true;
    /// Side counts of the stepped outlines; each must get the extra vertex.
    std::vector<std::int32_t> sides;
    std::vector<float> sizes;
    std::vector<float> turns;
    std::vector<float> widths;
    std::vector<LineJoin> joins;
    /// grid x grid offsets on the sub-pixel grid, in steps of 1 / grid pixel.
    int grid = 4;
    /// Placements per case that straddle the renderer's rounding.
    int straddles = 4;
};

/// Everything one run draws with each renderer: every outline with every width and join,
/// at every placement.
struct Sweep {
    std::vector<Outline> outlines;
    std::vector<float> widths;
    std::vector<LineJoin> joins;
    int grid = 4;
    int straddles = 4;
    /// The one placement a rerun of a single case draws, in place of the grid and the
    /// straddles; its outline, width and join are the sweep's only ones.
    std::optional<Placement> only;
};

/// The sweep of a choice: the reference polygon in place and moved, then the stepped
/// outlines by sides, size and turn, in the choice's order.
Sweep sweepOf(const SweepChoice& choice);

/// "miter", "round", "bevel".
const char* nameOf(LineJoin join);

/// The style the probe strokes with: the kit's own, but for the width and the join.
StrokeStyle probeStyle(float width, LineJoin join);

/// The placements of one outline for a renderer with that rounding: the grid's offsets, then
/// the straddles, if the rounding is known. An outline that stays in place has one.
/// `impossible` counts the straddles that could not be made.
std::vector<Placement> placementsOf(const Outline& outline, const Frame& frame,
                                    const std::optional<RoundingGrid>& rounding, int grid,
                                    int straddles, long& impossible);

}  // namespace kit::probe
