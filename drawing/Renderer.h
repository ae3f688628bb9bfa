#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/Result.h"
#include "drawing/DrawingBackend.h"
#include "drawing/DrawingOperation.h"
#include "drawing/PixelImage.h"
#include "drawing/PixelRect.h"

namespace kit {

/// A rasteriser that paints drawing passes into a PixelImage: the seam between the kit and
/// a 2-D path library. Each backend is one small class beside its library's other files,
/// made by name through the RendererFactory. A renderer strokes and fills in the StrokeStyle
/// it was made with, and anti-aliases as its library does. A renderer serves one thread at a
/// time: a program that paints on several threads makes one for each.
class Renderer {
  public:
    virtual ~Renderer() = default;

    /// Paints one pass into `image`: calls `draw` once with a backend whose operations land in
    /// the image, in the y-up coordinates of a view of the image's size drawn 1:1 (the view's
    /// point (0, 0) is the image's lower-left corner), and only inside the union of `clip`'s
    /// rectangles. The rectangles must not overlap; those reaching past the image are cut to
    /// it. Pixels outside the clip keep what they held. Whatever state the renderer sets up
    /// for the pass (the flip, the clip, the style) is undone before paint returns, so passes
    /// never leak into one another. Fails when the pass cannot be painted; the clipped area
    /// may then hold part of it.
    Result<void> paint(PixelImage& image, std::span<const PixelRect> clip,
                       const std::function<void(DrawingBackend&)>& draw);

    /// Paints a pass held as its operations, as paint does with a `draw` that replays them:
    /// for a caller that holds them already, so that a renderer that needs a pass's
    /// operations in hand (the Cairo renderer, for a clipped pass) does not record it again.
    /// `reach` holds what pixelsReached gives for each operation, in the renderer's style and
    /// for this image, which the caller has worked out already.
    Result<void> paint(PixelImage& image, std::span<const PixelRect> clip,
                       std::span<const DrawingOperation> operations,
                       std::span<const PixelRect> reach);

  private:
    /// The clip cut to the image, into area_; whether any of it is left.
    bool cutClip(const PixelImage& image, std::span<const PixelRect> clip);

    /// Paints the operations as paintInside does; by default through it, replaying them.
    virtual Result<void> paintOperationsInside(PixelImage& image, std::span<const PixelRect> area,
                                               std::span<const DrawingOperation> operations,
                                               std::span<const PixelRect> reach);

    /// Paints the pass as paint does, into `area`: the clip cut to the image, one rectangle
    /// at least and none of them empty. A clip that holds no pixel of the image never gets
    /// here: paint hands that pass a backend that draws nothing.
    virtual Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                                     const std::function<void(DrawingBackend&)>& draw) = 0;

    /// The last pass's area, kept so that a pass allocates none.
    std::vector<PixelRect> area_;
};

}  // namespace kit
