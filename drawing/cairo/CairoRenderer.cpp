#include "drawing/cairo/CairoRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "drawing/OperationReach.h"
#include "drawing/cairo/CairoBackend.h"

namespace kit {

namespace {

Error cairoError(cairo_status_t status) {
    return Error{std::string("cairo: ") + cairo_status_to_string(status)};
}

/// A Cairo surface and context over pixels that someone else owns, kept for a pass.
class CairoCanvas {
  public:
    /// Over `height` rows of `width` pixels from `pixels`, `stride` bytes apart.
    static Result<CairoCanvas> make(unsigned char* pixels, int width, int height, int stride) {
        // The image's words are Cairo's RGB24 pixels, so Cairo paints them in place.
        CairoCanvas canvas(
            cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride));
        if (const cairo_status_t status = cairo_surface_status(canvas.surface_.get())) {
            return cairoError(status);
        }
        canvas.context_.reset(cairo_create(canvas.surface_.get()));
        if (const cairo_status_t status = cairo_status(canvas.context_.get())) {
            return cairoError(status);
        }
        return canvas;
    }

    /// Paints `draw`, called with a DrawingBackend, onto the canvas, whose first row is row
    /// `top` of a view `viewHeight` high, inside `clip` (in the canvas's pixels) or all of it.
    /// The pixels are in memory when it returns. (A template, so that the lambda of each
    /// rectangle of a pass becomes no std::function, which would allocate for its captures.)
    template <class Draw>
    Result<void> paint(int top, double viewHeight, const StrokeStyle& style, const PixelRect* clip,
                       const Draw& draw) {
        cairo_t* cairo = context_.get();
        cairo_save(cairo);
        if (clip) {
            cairo_rectangle(cairo, clip->x, clip->y, clip->width, clip->height);
            cairo_clip(cairo);
        }
        // Whole pixels over: every point lands on the same fraction of a pixel as in the image.
        cairo_translate(cairo, 0, -top);
        {
            CairoBackend backend(cairo, viewHeight, style);
            draw(backend);
        }
        cairo_restore(cairo);
        cairo_surface_flush(surface_.get());
        if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);
        return {};
    }

  private:
    explicit CairoCanvas(cairo_surface_t* surface) : surface_(surface, cairo_surface_destroy) {}

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_{nullptr, cairo_destroy};
};

bool isWhole(const PixelImage& image, std::span<const PixelRect> area) {
    return area.size() == 1 && area.front() == PixelRect{0, 0, image.width(), image.height()};
}

}  // namespace

Result<void> CairoRenderer::paintInside(PixelImage& image, std::span<const PixelRect> area,
                                        const std::function<void(DrawingBackend&)>& draw) {
    if (isWhole(image, area)) return paintWhole(image, draw);
    pass_.clear();
    draw(pass_);
    reach_.clear();
    for (const DrawingOperation& op : pass_.operations()) {
        reach_.push_back(pixelsReached(op, style_, image.width(), image.height()));
    }
    return paintClipped(image, area, pass_.operations(), reach_);
}

Result<void> CairoRenderer::paintOperationsInside(PixelImage& image,
                                                  std::span<const PixelRect> area,
                                                  std::span<const DrawingOperation> operations,
                                                  std::span<const PixelRect> reach) {
    if (!isWhole(image, area)) return paintClipped(image, area, operations, reach);
    return paintWhole(image, [operations](DrawingBackend& backend) {
        for (const DrawingOperation& operation : operations) operation.replay(backend);
    });
}

Result<void> CairoRenderer::paintWhole(PixelImage& image,
                                       const std::function<void(DrawingBackend&)>& draw) {
    Result<CairoCanvas> canvas =
        CairoCanvas::make(image.data(), image.width(), image.height(), image.stride());
    if (!canvas) return canvas.error();
    return canvas->paint(0, image.height(), style_, nullptr, draw);
}

// Cairo gives a shape's pixels a little more or less ink when a clip or the surface's edge
// cuts it to the left or right than when nothing does (or the image's own edges do); cuts
// above and below change nothing. So a rectangle that some operation reaching into it reaches
// past to the left or right of is painted, whole rows of it, in a window as wide as the image
// (cut only where the image cuts it), whose pixels beside the rectangle are thrown away; the
// others are painted in place, clipped to the rectangle, which cuts nothing that paints. A
// fillRect of whole pixels, which Cairo fills box by box, is the same wherever it is cut. The
// pass paints through one canvas over the image and at most one over the window.
Result<void> CairoRenderer::paintClipped(PixelImage& image, std::span<const PixelRect> area,
                                         std::span<const DrawingOperation> operations,
                                         std::span<const PixelRect> reach) {
    int tallest = 0;
    for (const PixelRect& rect : area) tallest = std::max(tallest, rect.height);
    Result<CairoCanvas> picture =
        CairoCanvas::make(image.data(), image.width(), image.height(), image.stride());
    if (!picture) return picture.error();
    std::optional<CairoCanvas> window;
    const auto windowRow = [&](int row) {
        return window_.data() + static_cast<std::size_t>(row) * image.width();
    };
    for (const PixelRect& rect : area) {
        bool inPlace = true;
        // Whether the first operation that paints in the rectangle paints all of it opaquely.
        std::optional<bool> coveredFirst;
        for (std::size_t i = 0; i < operations.size(); ++i) {
            if (!reach[i].intersects(rect)) continue;
            if (!coveredFirst) {
                coveredFirst =
                    opaquePixels(operations[i], image.width(), image.height()).contains(rect);
            }
            if (fillsWholePixels(operations[i])) continue;
            inPlace = inPlace && reach[i].x >= rect.x &&
                      reach[i].x + reach[i].width <= rect.x + rect.width;
        }
        // Only what reaches into the rectangle is painted; the rest could change none of its
        // pixels.
        const auto replay = [&](DrawingBackend& backend) {
            for (std::size_t i = 0; i < operations.size(); ++i) {
                if (operations[i].kind == DrawingOperation::Kind::color ||
                    reach[i].intersects(rect)) {
                    operations[i].replay(backend);
                }
            }
        };
        if (inPlace) {
            if (Result<void> painted = picture->paint(0, image.height(), style_, &rect, replay);
                !painted) {
                return painted;
            }
            continue;
        }
        if (!window) {
            window_.resize(static_cast<std::size_t>(image.width()) * tallest);
            Result<CairoCanvas> made =
                CairoCanvas::make(reinterpret_cast<unsigned char*>(window_.data()), image.width(),
                                  tallest, image.width() * 4);
            if (!made) return made.error();
            window.emplace(std::move(*made));
        }
        const auto rowBytes = static_cast<std::size_t>(rect.width) * 4;
        // The pass blends with what the rectangle holds, unless it starts by covering it.
        if (!coveredFirst.value_or(false)) {
            for (int y = 0; y < rect.height; ++y) {
                std::memcpy(windowRow(y) + rect.x, image.row(rect.y + y) + rect.x, rowBytes);
            }
        }
        if (Result<void> painted = window->paint(rect.y, image.height(), style_, nullptr, replay);
            !painted) {
            return painted;
        }
        for (int y = 0; y < rect.height; ++y) {
            std::memcpy(image.row(rect.y + y) + rect.x, windowRow(y) + rect.x, rowBytes);
        }
    }
    return {};
}

}  // namespace kit
