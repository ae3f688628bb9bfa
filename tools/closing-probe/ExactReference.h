#pragma once

#include "drawing/PixelImage.h"
#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/Effect.h"
#include "tools/closing-probe/ExactPictures.h"
#include "tools/closing-probe/ProbeRun.h"

namespace kit::probe {

/// What the hair should change, by the exact pictures: the pixels whose coverage it changes
/// by half a 255th or more (what a picture of 8 bits a channel can show: the last side's
/// direction moves by 1e-7 of a radian, and changes pixels all along it by far less), the
/// largest change (in 255ths of a pixel's ink, unrounded) and how far from the corner the
/// farthest of those pixels' centres lies.
struct ExactChange {
    long pixels = 0;
    double largest = 0;
    double farthest = 0;
};

/// The change the hair makes to the exact pictures of a case; `corner` in the view's y-up
/// coordinates.
ExactChange exactChangeOf(const ExactCase& exact, NSPoint corner);

/// How far a renderer's picture lies from the exact one, in 255ths of a pixel's ink: the
/// mean and the largest over the frame, and near the corner.
struct CoverageError {
    double mean = 0;
    int largest = 0;
    double nearMean = 0;
    int nearLargest = 0;
};

/// A renderer's pictures of one case against the exact ones.
struct AgainstExact {
    CoverageError withHair;
    CoverageError clean;
    /// Pixels where the error with the hair exceeds the twin's by visibleChange or more:
    /// there the renderer draws the hair worse than the outline without it.
    long worse = 0;
    /// The largest excess of the error with the hair over the twin's, in 255ths.
    int largestExcess = 0;
    /// What the hair does to the renderer's own pictures, as the probe names it.
    Effect effect = Effect::none;

    /// Whether the renderer draws the hair as the rules say, as well as it draws the twin.
    bool faithful() const { return worse == 0; }
};

/// The picture a renderer that draws exactly would give: each pixel's coverage rounded to
/// 255ths, white on black. Fails when the memory cannot be had.
Result<PixelImage> pictureOf(const exact::CoverageMap& map);

/// Compares a renderer's pictures of a case (white on black, each pixel's ink its brightest
/// channel) with the case's exact pictures; pixels within `nearRadius` of the corner count
/// as near it.
AgainstExact againstExact(const CasePictures& pictures, const ExactCase& exact, double nearRadius);

}  // namespace kit::probe
