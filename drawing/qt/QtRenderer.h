#pragma once

#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The Qt 6 raster engine: each pass is painted by a QPainter on a QImage made over the
/// image's own pixels. Needs no QGuiApplication: QImage and QPainter on it work without one,
/// as long as no text is drawn.
///
/// Strokes are outlined by Qt's own stroker (QPainterPathStroker) and the outline filled,
/// rather than drawn with a pen: the raster engine draws a pen of width 1 or less with its
/// one-pixel cosmetic line, which has no joins or caps at all.
class QtRenderer : public Renderer {
  public:
    explicit QtRenderer(const StrokeStyle& style) : style_(style) {}

  private:
    Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                             const std::function<void(DrawingBackend&)>& draw) override;

    StrokeStyle style_;
};

}  // namespace kit
