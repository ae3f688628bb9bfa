#pragma once

#include <optional>

#include "tools/closing-probe/Outline.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/RoundingGrid.h"

namespace kit::probe {

/// Whether the hair's two ends round to different cells, in x or in y, in an image of
/// `imageHeight` rows (y is flipped on the way).
bool hairStraddles(const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight);

/// Whether one of the hair's ends lies on a tie of the grid, in x or in y, in an image of
/// `imageHeight` rows.
bool hairEndOnTie(const RoundingGrid& grid, const PlacedOutline& placed, int imageHeight);

/// A placement at `otherOffset` in one axis and, in the other, moved by less than a pixel so
/// that the corner lies just past a line where the grid rounds and the extra vertex just
/// before it. Tries the axis in which the hair is longer first. Nothing when neither works:
/// the hair is too short once placed in single precision, or gone.
std::optional<Placement> straddlePlacement(const Outline& outline, const Frame& frame,
                                           const RoundingGrid& grid, float otherOffset);

}  // namespace kit::probe
