#pragma once

#include <string_view>

#include "drawing/PixelImage.h"
#include "drawing/PixelRect.h"

namespace kit {

/// The box that drawCairoLabel paints for `text` in an image of width x height pixels, cut
/// to the image.
PixelRect cairoLabelBox(std::string_view text, int width, int height);

/// Draws a line of text in white on a grey box at the image's top left, as the saver host's
/// frames-per-second overlay; the box shows even where no font can be found. Nothing outside
/// the box changes. Returns the box, cut to the image.
PixelRect drawCairoLabel(PixelImage& image, std::string_view text);

}  // namespace kit
