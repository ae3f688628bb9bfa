#pragma once

#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The Cairo backend: paints each pass with Cairo's image rasteriser onto the image's own
/// pixels, through a Cairo surface made over them for the pass (or, for a pass clipped to
/// part of the image, over a copy of the rows its clip spans).
class CairoRenderer : public Renderer {
  public:
    explicit CairoRenderer(const StrokeStyle& style) : style_(style) {}

    Result<void> paint(PixelImage& image, std::span<const PixelRect> clip,
                       const std::function<void(DrawingBackend&)>& draw) override;

  private:
    /// Paints the pass into `rows`, the image's rows from `top` down, of a view `viewHeight`
    /// high, with no clip but the rows' own edges.
    Result<void> paintRows(PixelImage& rows, int top, int viewHeight,
                           const std::function<void(DrawingBackend&)>& draw);

    StrokeStyle style_;
};

}  // namespace kit
