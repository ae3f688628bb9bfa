#pragma once

#include <string>

#include "tests/support/MirvaneSquare.h"
#include "tests/support/QuenridgeOutline.h"
#include "tests/support/RgbImage.h"

namespace kit::test {

/// Whether a picture of the window a shipped saver draws in shows that saver: Mirvane's square
/// where it belongs, or Quenridge's coloured outlines.
inline bool showsItsSaver(const std::string& saver, const RgbImage& picture) {
    if (saver == "mirvane") {
        return picture.boundingBox(cyanish) == mirvaneSquareIn(picture.height());
    }
    return picture.count(coloured) > 200;
}

}  // namespace kit::test
