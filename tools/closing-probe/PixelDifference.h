#pragma once

#include <cstdint>

#include "drawing/NSGeometry.h"
#include "drawing/PixelImage.h"

namespace kit::probe {

/// A change of at least this much on some channel (of 255) is one a person sees.
inline constexpr int visibleChange = 32;

/// How two pictures of one case differ.
struct PixelDifference {
    /// Pixels that differ on some channel.
    long differing = 0;
    /// Pixels that differ by at least visibleChange on some channel.
    long visible = 0;
    /// The largest change of one channel of one pixel, 0 to 255.
    int largestChange = 0;
    /// Differing pixels whose centres lie farther than the radius from the corner.
    long farFromCorner = 0;
    /// Of those, the ones where one picture has no ink and the other visible ink: ink that
    /// appears or goes away, as a streak across the inside would, rather than an edge that
    /// moves by a fraction of a pixel.
    long farOneSided = 0;
    /// The distance from the corner of the farthest differing pixel's centre; 0 when none
    /// differs.
    double farthest = 0;
    /// The ink the hair adds and takes away, in pixels' worth (a pixel gone from black to
    /// white is one), within the radius of the corner and beyond it. A pixel's ink is its
    /// brightest channel.
    double nearInkAdded = 0;
    double nearInkRemoved = 0;
    double farInkAdded = 0;
    double farInkRemoved = 0;
    /// Of the ink far from the corner, what comes where the clean twin has no ink in that
    /// pixel or the eight around it, and what goes where the picture with the hair has none
    /// there: ink apart from the outline's own, not an edge that moved beside it.
    double farDetachedAdded = 0;
    double farDetachedRemoved = 0;
    /// Where the farthest pixel that gains visible ink (visibleChange) lies, in the y-up
    /// coordinates of the view, and its distance from the corner; 0 when none does.
    NSPoint farthestAdded;
    double farthestAddedDistance = 0;

    bool differs() const { return differing > 0; }
    double inkAdded() const { return nearInkAdded + farInkAdded; }
    double inkRemoved() const { return nearInkRemoved + farInkRemoved; }
    bool visiblyDiffers() const { return visible > 0; }
};

/// How much ink a pixel of a picture drawn white on black holds: its brightest channel,
/// 0 to 255.
int inkOf(std::uint32_t pixel);

/// Compares two images of one size, pixel by pixel. `corner` is in the y-up coordinates of a
/// view drawn 1:1 into them; pixels farther than `nearRadius` from it count as far.
PixelDifference compare(const PixelImage& withHair, const PixelImage& clean, NSPoint corner,
                        double nearRadius);

}  // namespace kit::probe
