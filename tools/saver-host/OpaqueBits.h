#pragma once

#include <cstdint>
#include <span>

#include "drawing/PixelImage.h"
#include "drawing/PixelRect.h"

namespace kit {

/// Sets `bits` in every pixel of the rectangles, which must lie inside the image: the alpha
/// byte that a window with an alpha channel shows, and that renderers leave as they like.
void setOpaqueBits(PixelImage& image, std::span<const PixelRect> rects, std::uint32_t bits);

}  // namespace kit
