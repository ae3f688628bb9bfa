#pragma once

#include "drawing/NSGeometry.h"

namespace kit {

/// A rectangle of whole pixels in an image: x from the left, y counted in rows from the top.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }

    /// The smallest rectangle of whole pixels that holds `rect`, given in the y-up
    /// coordinates of a view drawn 1:1 into an image of `imageWidth` x `imageHeight` pixels,
    /// and cut to that image. Empty when nothing of `rect` lies inside (or it holds a NaN).
    static PixelRect covering(const NSRect& rect, int imageWidth, int imageHeight);

    /// The part of this rectangle inside an image of `imageWidth` x `imageHeight` pixels;
    /// empty when none is. Safe for any numbers, however far they reach.
    PixelRect cutTo(int imageWidth, int imageHeight) const;

    /// Whether the two rectangles share a pixel.
    bool intersects(const PixelRect& other) const;
    /// The pixels the two rectangles share; empty when they share none.
    PixelRect intersection(const PixelRect& other) const;
    /// Whether every pixel of `other` lies in this rectangle (an empty one lies anywhere).
    bool contains(const PixelRect& other) const;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace kit
