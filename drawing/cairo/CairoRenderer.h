#pragma once

#include <cstdint>
#include <vector>

#include "drawing/OperationList.h"
#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The Cairo backend: paints each pass with Cairo's image rasteriser onto the image's own
/// pixels, through a Cairo surface made over them for the pass. A pass clipped to part of
/// the image is painted rectangle by rectangle, each through a window of its own (see
/// paintWindow), so that its pixels are those of the whole redraw.
class CairoRenderer : public Renderer {
  public:
    explicit CairoRenderer(const StrokeStyle& style) : style_(style) {}

  private:
    Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                             const std::function<void(DrawingBackend&)>& draw) override;

    /// Paints the recorded pass into `rect` of the image, which must lie inside it.
    Result<void> paintWindow(PixelImage& image, const PixelRect& rect);

    StrokeStyle style_;
    /// The pass of a clipped paint, recorded to be painted once per rectangle.
    OperationList pass_;
    /// The pixels each operation of the pass can reach, in the order of the operations.
    std::vector<PixelRect> reach_;
    /// The pixels of the window a rectangle is painted in, kept from one rectangle to the next.
    std::vector<std::uint32_t> window_;
};

}  // namespace kit
