#pragma once

#include <string>

#include "base/Result.h"
#include "drawing/PixelImage.h"

namespace kit {

/// The image as the bytes of a PNG file: 8-bit RGB, no alpha, rows from the top. Fails for an
/// image without pixels (PNG has no empty images) and when memory runs out.
Result<std::string> encodePng(const PixelImage& image);

}  // namespace kit
