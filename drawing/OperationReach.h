#pragma once

#include "drawing/DrawingOperation.h"
#include "drawing/PixelRect.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The pixels of an image of `width` x `height` that painting `operation` in `style` can
/// change, the view drawn 1:1 with y up: the operation's points grown by what a stroke
/// reaches beyond each of them (strokeExtent) and by a pixel for anti-aliasing, in whole pixels,
/// cut to the image. Every renderer paints within it. A colour changes no pixel; an operation with
/// a point that is not finite may change any.
PixelRect pixelsReached(const DrawingOperation& operation, const StrokeStyle& style, int width,
                        int height);

/// Whether `operation` is a fillRect whose edges all lie between pixels (at whole numbers):
/// it covers each pixel inside whole, and touches no other.
bool fillsWholePixels(const DrawingOperation& operation);

/// The pixels that `operation` makes opaque, whatever was there, in an image of `width` x
/// `height`: all it covers when it is a fillRect of an opaque colour whose edges lie between
/// pixels, which blends with nothing. Empty for any other operation.
PixelRect opaquePixels(const DrawingOperation& operation, int width, int height);

}  // namespace kit
