#pragma once

#include <algorithm>

#include "tests/support/RgbImage.h"

namespace kit::test {

/// A pixel of one of Quenridge's outlines: a colour that is neither black nor a grey, some
/// channel standing out from the others.
inline bool coloured(Rgb p) {
    const int high = std::max({p.red, p.green, p.blue});
    const int low = std::min({p.red, p.green, p.blue});
    return high - low >= 16;
}

}  // namespace kit::test
