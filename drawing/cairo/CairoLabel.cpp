#include "drawing/cairo/CairoLabel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kit {

PixelRect drawCairoLabel(PixelImage& image, std::string_view text) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.data(), CAIRO_FORMAT_RGB24, image.width(), image.height(), image.stride());
    cairo_t* cairo = cairo_create(surface);
    const std::string line(text);
    cairo_select_font_face(cairo, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, 14);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, line.c_str(), &extents);
    const double width = extents.x_advance + 12;
    const PixelRect box{4, 4, static_cast<int>(std::ceil(width)), 22};
    cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
    cairo_clip(cairo);
    cairo_rectangle(cairo, box.x, box.y, width, box.height);
    cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_move_to(cairo, 10, 20);
    cairo_show_text(cairo, line.c_str());
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    const int right = std::min(box.x + box.width, image.width());
    const int bottom = std::min(box.y + box.height, image.height());
    if (right <= box.x || bottom <= box.y) return {};
    return {box.x, box.y, right - box.x, bottom - box.y};
}

}  // namespace kit
