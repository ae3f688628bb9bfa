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

/// Paints `draw` onto `pixels`, rows of a view `viewHeight` high whose pixel (left, top) is
/// the first of `pixels`, with no clip but the surface's edges.
Result<void> paintOnto(unsigned char* pixels, int width, int height, int stride, int left, int top,
                       double viewHeight, const StrokeStyle& style,
                       const std::function<void(DrawingBackend&)>& draw) {
    // The image's words are Cairo's RGB24 pixels, so Cairo paints them in place.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride),
        cairo_surface_destroy);
    if (const cairo_status_t status = cairo_surface_status(surface.get())) {
        return cairoError(status);
    }
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                     cairo_destroy);
    cairo_t* cairo = context.get();
    if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);
    // Whole pixels over: every point lands on the same fraction of a pixel as in the image.
    cairo_translate(cairo, -left, -top);
    {
        CairoBackend backend(cairo, viewHeight, style);
        draw(backend);
    }
    cairo_surface_flush(surface.get());
    if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);
    return {};
}

}  // namespace

Result<void> CairoRenderer::paintInside(PixelImage& image, std::span<const PixelRect> area,
                                        const std::function<void(DrawingBackend&)>& draw) {
    if (area.size() == 1 && area.front() == PixelRect{0, 0, image.width(), image.height()}) {
        return paintOnto(image.data(), image.width(), image.height(), image.stride(), 0, 0,
                         image.height(), style_, draw);
    }
    pass_.clear();
    draw(pass_);
    reach_.clear();
    for (const DrawingOperation& op : pass_.operations()) {
        reach_.push_back(pixelsReached(op, style_, image.width(), image.height()));
    }
    for (const PixelRect& rect : area) {
        if (Result<void> painted = paintWindow(image, rect); !painted) return painted;
    }
    return {};
}

// Cairo gives a shape's pixels a little more or less ink when a clip or the surface's edge
// cuts it to the left or right than when nothing does (or the image's own edges do); cuts
// above and below change nothing. So each rectangle is painted, whole rows of it, in a window
// as wide as every operation that reaches into it, cut only where the image cuts it. A fillRect
// of whole pixels, which Cairo fills box by box, is the same wherever it is cut. Where nothing
// reaches past the rectangle's sides, the window is the rectangle itself and lies in the image;
// otherwise it is a picture of its own, whose pixels beside the rectangle are thrown away.
Result<void> CairoRenderer::paintWindow(PixelImage& image, const PixelRect& rect) {
    const std::span<const DrawingOperation> operations = pass_.operations();
    int left = rect.x, right = rect.x + rect.width;
    // Whether the first operation that paints in the rectangle paints all of it opaquely.
    std::optional<bool> coveredFirst;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (!reach_[i].intersects(rect)) continue;
        const bool box = fillsWholePixels(operations[i]);
        if (!coveredFirst) {
            coveredFirst =
                opaquePixels(operations[i], image.width(), image.height()).contains(rect);
        }
        if (box) continue;
        left = std::min(left, reach_[i].x);
        right = std::max(right, reach_[i].x + reach_[i].width);
    }
    // Only what reaches into the rectangle is painted; the rest could change none of its pixels.
    const auto replay = [&](DrawingBackend& backend) {
        for (std::size_t i = 0; i < operations.size(); ++i) {
            if (operations[i].kind == DrawingOperation::Kind::color || reach_[i].intersects(rect)) {
                operations[i].replay(backend);
            }
        }
    };
    const auto rowBytes = static_cast<std::size_t>(rect.width) * 4;
    if (left == rect.x && right == rect.x + rect.width) {
        return paintOnto(reinterpret_cast<unsigned char*>(image.row(rect.y) + rect.x), rect.width,
                         rect.height, image.stride(), rect.x, rect.y, image.height(), style_,
                         replay);
    }
    const int width = right - left;
    window_.resize(static_cast<std::size_t>(width) * rect.height);
    const auto windowRow = [&](int y) {
        return window_.data() + static_cast<std::size_t>(y - rect.y) * width + (rect.x - left);
    };
    // The pass blends with what the rectangle holds, unless it starts by covering it.
    if (!coveredFirst.value_or(false)) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            std::memcpy(windowRow(y), image.row(y) + rect.x, rowBytes);
        }
    }
    const Result<void> painted =
        paintOnto(reinterpret_cast<unsigned char*>(window_.data()), width, rect.height, width * 4,
                  left, rect.y, image.height(), style_, replay);
    if (!painted) return painted;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::memcpy(image.row(y) + rect.x, windowRow(y), rowBytes);
    }
    return {};
}

}  // namespace kit
