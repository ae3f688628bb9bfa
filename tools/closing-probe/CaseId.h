#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"
#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/Outline.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// A case's id: short, stable, readable, and all it takes to draw the case again. It names
/// the outline, the stroke and the placement, in that order, joined by '-':
///   - the outline: `reference` (in place), `moved`, or SIDESsSIZEtTURN for a stepped one
///     (`7s40t2.62`);
///   - the stroke: w, the width and the join's initial (`w20m`);
///   - the placement: none in place; gX_Y for a grid offset (`g0.25_0.5`); sNr_K for a
///     straddle across the lines of a grid of 1/N pixel that rounds to the nearest (r = n)
///     or down (r = f), made from the offset K (`s256n0.25`).
/// Numbers are the shortest decimals that read back to the same bits. The id holds only
/// characters that a file name may.
std::string caseIdOf(const Outline& outline, float width, LineJoin join,
                     const Placement& placement);

/// A case as its id gives it, before it is placed in its frame.
struct CaseRecipe {
    Outline outline;
    float width = 1;
    LineJoin join = LineJoin::miter;
    PlacementKind kind = PlacementKind::inPlace;
    /// A grid placement's offset.
    NSPoint offset;
    /// A straddle's grid and the offset it was made from.
    RoundingGrid straddled;
    float straddleFrom = 0;
};

/// The case of an id; fails in one line for an id that names no case the probe can draw.
Result<CaseRecipe> parseCaseId(std::string_view id);

/// The sweep that draws just the case of `id` again; fails for an id that names no case
/// the probe can draw, or a straddle that cannot be made.
Result<Sweep> sweepOfCase(std::string_view id);

/// Where the case goes in `frame`, its frame for its style; fails for a straddle that
/// cannot be made.
Result<Placement> placementOf(const CaseRecipe& recipe, const Frame& frame);

}  // namespace kit::probe
