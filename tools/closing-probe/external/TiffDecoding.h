#pragma once

#include <string_view>

#include "base/Result.h"
#include "drawing/PixelImage.h"

namespace kit::probe {

/// The picture in an uncompressed grey TIFF file's bytes, as `pdftocairo -tiff
/// -tiffcompression none -gray` writes them: its first image, 8 bits a sample, in strips. A
/// grey level g becomes the colour 0xgggggg. Fails in one line for anything else.
Result<PixelImage> decodeTiff(std::string_view bytes);

}  // namespace kit::probe
