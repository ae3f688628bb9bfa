#include "drawing/cairo/CairoLabel.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace kit {

namespace {

constexpr int boxLeft = 4, boxTop = 4, boxHeight = 22;

void selectFont(cairo_t* cairo) {
    cairo_select_font_face(cairo, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, 14);
}

/// The box's width for the text: its advance and a margin.
double boxWidth(cairo_t* cairo, const std::string& line) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, line.c_str(), &extents);
    return extents.x_advance + 12;
}

/// The box of whole pixels for a label `width` wide, cut to the image.
PixelRect cutBox(double width, int imageWidth, int imageHeight) {
    return PixelRect{boxLeft, boxTop, static_cast<int>(std::ceil(width)), boxHeight}.cutTo(
        imageWidth, imageHeight);
}

}  // namespace

PixelRect cairoLabelBox(std::string_view text, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cairo = cairo_create(surface);
    selectFont(cairo);
    const double box = boxWidth(cairo, std::string(text));
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return cutBox(box, width, height);
}

PixelRect drawCairoLabel(PixelImage& image, std::string_view text) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.data(), CAIRO_FORMAT_RGB24, image.width(), image.height(), image.stride());
    cairo_t* cairo = cairo_create(surface);
    const std::string line(text);
    selectFont(cairo);
    const double width = boxWidth(cairo, line);
    cairo_rectangle(cairo, boxLeft, boxTop, std::ceil(width), boxHeight);
    cairo_clip(cairo);
    cairo_rectangle(cairo, boxLeft, boxTop, width, boxHeight);
    cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_move_to(cairo, 10, 20);
    cairo_show_text(cairo, line.c_str());
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return cutBox(width, image.width(), image.height());
}

}  // namespace kit
