#pragma once

#include <memory>

#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

class QtPaintingThread;

/// The Qt 6 raster engine: each pass is painted by a QPainter on a QImage made over the
/// image's own pixels. Needs no QGuiApplication: QImage and QPainter on it work without one,
/// as long as no text is drawn.
///
/// Strokes are outlined by Qt's own stroker (QPainterPathStroker) and the outline filled,
/// rather than drawn with a pen: the raster engine draws a pen of width 1 or less with its
/// one-pixel cosmetic line, which has no joins or caps at all.
///
/// Every pass is painted on the QtPaintingThread, which the calling thread waits for.
class QtRenderer : public Renderer {
  public:
    /// A renderer; fails, saying why, when the painting thread cannot be made.
    static Result<std::unique_ptr<Renderer>> make(const StrokeStyle& style);

  private:
    QtRenderer(const StrokeStyle& style, QtPaintingThread& thread)
        : style_(style), thread_(thread) {}

    Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                             const std::function<void(DrawingBackend&)>& draw) override;

    StrokeStyle style_;
    QtPaintingThread& thread_;
};

}  // namespace kit
