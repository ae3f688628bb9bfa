#include "drawing/cairo/CairoRenderer.h"

#include <cairo.h>

#include <memory>
#include <string>

#include "drawing/cairo/CairoBackend.h"

namespace kit {

namespace {

Error cairoError(cairo_status_t status) {
    return Error{std::string("cairo: ") + cairo_status_to_string(status)};
}

}  // namespace

Result<void> CairoRenderer::paint(PixelImage& image, std::span<const PixelRect> clip,
                                  const std::function<void(DrawingBackend&)>& draw) {
    // The image's words are Cairo's RGB24 pixels, so Cairo paints them in place.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(image.data(), CAIRO_FORMAT_RGB24, image.width(),
                                            image.height(), image.stride()),
        cairo_surface_destroy);
    if (const cairo_status_t status = cairo_surface_status(surface.get())) {
        return cairoError(status);
    }
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                     cairo_destroy);
    cairo_t* cairo = context.get();
    if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);

    cairo_new_path(cairo);
    for (const PixelRect& rect : clip) {
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_clip(cairo);
    {
        CairoBackend backend(cairo, image.height(), style_);
        draw(backend);
    }
    cairo_surface_flush(surface.get());
    if (const cairo_status_t status = cairo_status(cairo)) return cairoError(status);
    return {};
}

}  // namespace kit
