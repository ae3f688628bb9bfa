#pragma once

namespace kit::probe {

/// Where a renderer rounds coordinates: to multiples of `step` pixels, to the nearest or
/// down, in the image's own coordinates (x from the left, y down from the top). A hair whose
/// two ends round to the same place is gone before the renderer strokes it, if the renderer
/// rounds the path's points (Cairo, the X server); one that rounds only the outline its
/// stroker made (Qt, AGG) has seen the hair at full precision by then.
struct RoundingGrid {
    double step = 1.0 / 256;
    bool nearest = true;

    /// The cell a coordinate rounds to: the multiple of the step, counted in steps.
    long long cellOf(double coordinate) const;
    /// A coordinate where rounding changes, next to `coordinate`.
    double boundaryNear(double coordinate) const;
    /// Whether `coordinate` lies exactly half-way between two multiples of a step that is
    /// rounded to the nearest: where the rounding rests on how ties are broken.
    bool onTie(double coordinate) const;

    friend constexpr bool operator==(const RoundingGrid&, const RoundingGrid&) = default;
};

}  // namespace kit::probe
