#pragma once

#include "drawing/NSGeometry.h"
#include "tools/closing-probe/PixelDifference.h"

namespace kit::probe {

/// What the hair does to a picture, named from the figures of its difference.
enum class Effect {
    /// The pictures are the same.
    none,
    /// Edges move by a fraction of a pixel, ink coming and going alike: the last side's
    /// direction changed, or the renderer's rounding.
    edgeShift,
    /// Ink goes at the corner: the miter's tip cut off or bevelled.
    flattenedTip,
    /// Ink comes at the corner: an extra join sticking out beside the miter.
    ear,
    /// Ink comes far from the corner, farther out than the corner: a point shooting past it.
    spike,
    /// Ink comes far from the corner, on the inside: a line across the outline.
    streak,
    /// Ink goes far from the corner: a side, or the whole outline, not drawn.
    inkGone,
};

/// Every effect but none, in the order the report lists them.
inline constexpr Effect effects[] = {Effect::edgeShift, Effect::flattenedTip, Effect::ear,
                                     Effect::spike,     Effect::streak,       Effect::inkGone};

/// "edge shift", "flattened tip", "ear", "spike", "streak", "ink gone"; "none".
const char* nameOf(Effect effect);

/// The effect of a difference whose corner is `corner` and the outline's centre `centre`,
/// both in the view's y-up coordinates. Ink far from the corner decides first (half as much
/// again come as gone, or the other way round, and more than a pixel's worth of it apart
/// from the other picture's ink), then ink at the corner (half a pixel's worth); anything
/// less is an edge shift.
Effect effectOf(const PixelDifference& difference, NSPoint corner, NSPoint centre);

}  // namespace kit::probe
