#pragma once

#include <functional>
#include <span>

#include "base/Result.h"
#include "drawing/NSBezierPath.h"
#include "drawing/PixelImage.h"
#include "drawing/StrokeStyle.h"

namespace kit::probe {

/// One picture a renderer outside the process draws: `path` stroked white in `style` on a
/// black canvas of width x height pixels, the path in the y-up coordinates of a view of that
/// size drawn 1:1.
struct StrokeCase {
    int width = 0;
    int height = 0;
    StrokeStyle style = platformStrokeStyle;
    const NSBezierPath* path = nullptr;
};

/// Takes the pictures of a batch one by one, in the order of its cases; a failure stops the
/// batch.
using PictureSink = std::function<Result<void>(PixelImage picture)>;

/// Draws a batch of cases in one run of a renderer's program and hands `sink` each picture,
/// as soon as it has it, so that a batch never holds all its pictures at once. Fails when the
/// program fails, or hands over other than one picture a case.
using BatchDrawing =
    std::function<Result<void>(std::span<const StrokeCase> cases, const PictureSink& sink)>;

}  // namespace kit::probe
