#pragma once

#include <cstdint>
#include <vector>

#include "drawing/OperationList.h"
#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The Cairo backend: paints each pass with Cairo's image rasteriser onto the image's own
/// pixels, through a Cairo surface made over them for the pass. A pass clipped to part of
/// the image is painted rectangle by rectangle, some of them through a window (see
/// paintClipped), so that its pixels are those of the whole redraw.
class CairoRenderer : public Renderer {
  public:
    explicit CairoRenderer(const StrokeStyle& style) : style_(style) {}

  private:
    Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                             const std::function<void(DrawingBackend&)>& draw) override;

    Result<void> paintOperationsInside(PixelImage& image, std::span<const PixelRect> area,
                                       std::span<const DrawingOperation> operations,
                                       std::span<const PixelRect> reach) override;

    /// Paints the pass into all of the image.
    Result<void> paintWhole(PixelImage& image, const std::function<void(DrawingBackend&)>& draw);
    /// Paints the pass, held as its operations with the pixels each reaches, into `area` of
    /// the image.
    Result<void> paintClipped(PixelImage& image, std::span<const PixelRect> area,
                              std::span<const DrawingOperation> operations,
                              std::span<const PixelRect> reach);

    StrokeStyle style_;
    /// The pass of a clipped paint handed over as calls, recorded to be painted once per
    /// rectangle.
    OperationList pass_;
    /// The pixels each operation of a pass recorded here can reach, in their order.
    std::vector<PixelRect> reach_;
    /// The pixels of the window that rectangles are painted in, as wide as the image and as
    /// tall as the tallest rectangle, kept from one pass to the next.
    std::vector<std::uint32_t> window_;
};

}  // namespace kit
