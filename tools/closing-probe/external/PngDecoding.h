#pragma once

#include <string_view>

#include "base/Result.h"
#include "drawing/PixelImage.h"

namespace kit::probe {

/// The picture in a PNG file's bytes, as pdftocairo and Batik write them. Its samples are
/// taken as they are, with no gamma or colour conversion; an alpha channel is dropped, the
/// probe's pages being opaque. Fails in one line for bytes that are not a PNG file.
Result<PixelImage> decodePng(std::string_view bytes);

}  // namespace kit::probe
