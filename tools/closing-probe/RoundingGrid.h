#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/closing-probe/Placement.h"

namespace kit::probe {

/// Where a renderer rounds coordinates: to multiples of `step` pixels, to the nearest or
/// down, in the image's own coordinates (x from the left, y down from the top). A hair whose
/// two ends round to the same place is gone before the renderer strokes it, if the renderer
/// rounds the path's points (Cairo, the X server); one that rounds only the outline its
/// stroker made (Qt, AGG) has seen the hair at full precision by then.
struct RoundingGrid {
    /// The renderer's name.
    std::string renderer;
    double step = 1.0 / 256;
    bool nearest = true;
    /// What the report says of it, one sentence.
    std::string description;

    /// The cell a coordinate rounds to: the multiple of the step, counted in steps.
    long long cellOf(double coordinate) const;
    /// A coordinate where rounding changes, next to `coordinate`.
    double boundaryNear(double coordinate) const;
};

/// The grid of a renderer by name; a renderer this probe does not know gets Cairo's and a
/// description that says so.
RoundingGrid roundingGridOf(std::string_view renderer);

/// Whether the hair's two ends round to different cells, in x or in y, in an image of
/// `imageHeight` rows (y is flipped on the way).
bool hairStraddles(const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight);

/// A placement at `otherOffset` in one axis and, in the other, moved by less than a pixel so
/// that the corner lies just past a line where the renderer rounds and the extra vertex just
/// before it. Tries the axis in which the hair is longer first. Nothing when neither works:
/// the hair is too short once placed in single precision, or gone.
std::optional<Placement> straddlePlacement(const Outline& outline, const Frame& frame,
                                           const RoundingGrid& grid, float otherOffset);

}  // namespace kit::probe
