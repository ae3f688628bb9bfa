#pragma once

#include <cstddef>
#include <string_view>

#include "base/Result.h"
#include "tools/closing-probe/external/BatchDrawing.h"

namespace kit::probe {

/// The pictures of a stream of binary PNM images one after another, as Ghostscript, MuPDF,
/// Poppler and the probe's Node scripts write them: grey (P5) or RGB (P6), 8 bits a sample,
/// comments allowed in the headers. A grey level g becomes the colour 0xgggggg. Fails in one
/// line for anything else, or for a stream that ends inside an image. Hands `sink` each image
/// as it is read and answers how many it read.
Result<std::size_t> readPnmImages(std::string_view stream, const PictureSink& sink);

}  // namespace kit::probe
