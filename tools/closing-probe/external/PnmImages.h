#pragma once

#include <cstddef>
#include <string>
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

/// The same stream read as it comes, in pieces of any size, from a program still writing it:
/// each image goes to the sink as soon as the whole of it has come, so that only the image
/// being read is held.
class PnmStream {
  public:
    explicit PnmStream(PictureSink sink) : sink_(std::move(sink)) {}

    /// Reads the next piece of the stream; fails as readPnmImages does for an image that is
    /// not one, or with the sink's failure.
    Result<void> take(std::string_view piece);
    /// Where the stream ends: answers how many images it held, or fails as readPnmImages does
    /// for one it ends inside.
    Result<std::size_t> end();

  private:
    PictureSink sink_;
    std::string buffer_;
    std::size_t read_ = 0;
};

}  // namespace kit::probe
