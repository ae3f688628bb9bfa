#pragma once

#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The Cairo backend: paints each pass with Cairo's image rasteriser onto the image's own
/// pixels, through a Cairo surface made over them for the pass.
class CairoRenderer : public Renderer {
  public:
    explicit CairoRenderer(const StrokeStyle& style) : style_(style) {}

    Result<void> paint(PixelImage& image, std::span<const PixelRect> clip,
                       const std::function<void(DrawingBackend&)>& draw) override;

  private:
    StrokeStyle style_;
};

}  // namespace kit
