#include "drawing/cairo/CairoRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawing/DiscardingBackend.h"
#include "drawing/cairo/CairoBackend.h"

namespace kit {

namespace {

Error cairoError(cairo_status_t status) {
    return Error{std::string("cairo: ") + cairo_status_to_string(status)};
}

}  // namespace

Result<void> CairoRenderer::paint(PixelImage& image, std::span<const PixelRect> clip,
                                  const std::function<void(DrawingBackend&)>& draw) {
    std::vector<PixelRect> rects;
    for (const PixelRect& rect : clip) {
        if (const PixelRect cut = rect.cutTo(image.width(), image.height()); !cut.isEmpty()) {
            rects.push_back(cut);
        }
    }
    if (rects.empty()) {
        DiscardingBackend nothing;
        draw(nothing);
        return {};
    }
    // Cairo covers a pixel with a little more or less ink when a clip cuts the shape's edges
    // to the left or right of it in the same row, or when the clip is more than one box.
    // Only full rows, cut above and below, leave every pixel as the whole redraw paints it.
    // So a pass that leaves some pixels out is painted into a copy of the rows that its
    // rectangles span, whole, and only its rectangles are copied back.
    const bool whole =
        rects.size() == 1 && rects.front() == PixelRect{0, 0, image.width(), image.height()};
    if (whole) return paintRows(image, 0, image.height(), draw);
    int top = image.height(), bottom = 0;
    for (const PixelRect& rect : rects) {
        top = std::min(top, rect.y);
        bottom = std::max(bottom, rect.y + rect.height);
    }
    Result<PixelImage> made = PixelImage::make(image.width(), bottom - top);
    if (!made) return made.error();
    PixelImage& rows = *made;
    for (int y = top; y < bottom; ++y) {
        std::memcpy(rows.row(y - top), image.row(y), static_cast<std::size_t>(image.width()) * 4);
    }
    if (Result<void> painted = paintRows(rows, top, image.height(), draw); !painted) {
        return painted;
    }
    for (const PixelRect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            std::memcpy(image.row(y) + rect.x, rows.row(y - top) + rect.x,
                        static_cast<std::size_t>(rect.width) * 4);
        }
    }
    return {};
}

Result<void> CairoRenderer::paintRows(PixelImage& rows, int top, int viewHeight,
                                      const std::function<void(DrawingBackend&)>& draw) {
    // The image's words are Cairo's RGB24 pixels, so Cairo paints them in place.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(rows.data(), CAIRO_FORMAT_RGB24, rows.width(),
                                            rows.height(), rows.stride()),
        cairo_surface_destroy);
    if (const cairo_status_t status = cairo_surface_status(surface.get())) {
        return cairoError(status);
    }
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                     cairo_destroy);
    cairo_t* cairo = context.get();
    if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);
    // A whole number of rows up: every point lands on the same fraction of a pixel as in the
    // whole image.
    cairo_translate(cairo, 0, -top);
    {
        CairoBackend backend(cairo, viewHeight, style_);
        draw(backend);
    }
    cairo_surface_flush(surface.get());
    if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);
    return {};
}

}  // namespace kit
