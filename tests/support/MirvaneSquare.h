#pragma once

#include "tests/support/RgbImage.h"

namespace kit::test {

/// A pixel of Mirvane's square: a one-unit line on the pixel edges, so half-covered pixels
/// of cyan.
inline bool cyanish(Rgb p) {
    return p.red < 40 && p.green > 90 && p.blue > 90;
}

/// Where Mirvane's square lies in a picture `height` pixels high: y up, so its rows count
/// from the bottom; the line covers the pixels on both sides of each edge.
inline PixelBox mirvaneSquareIn(int height) {
    return PixelBox{99, height - 201, 102, 102};
}

}  // namespace kit::test
