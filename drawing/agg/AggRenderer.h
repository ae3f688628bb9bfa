#pragma once

#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// Anti-Grain Geometry 2.6: strokes are outlined by `conv_stroke` and every outline is
/// covered by `rasterizer_scanline_aa` and painted straight onto the image's own pixels, with
/// AGG's linear coverage (no gamma).
class AggRenderer : public Renderer {
  public:
    explicit AggRenderer(const StrokeStyle& style) : style_(style) {}

  private:
    Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                             const std::function<void(DrawingBackend&)>& draw) override;

    StrokeStyle style_;
};

}  // namespace kit
