#include "tools/saver-host/x11/XPresenter.h"

#include <cstdint>
#include <cstring>

namespace kit {

XPresenter::~XPresenter() {
    if (overlaySurface_) cairo_surface_destroy(overlaySurface_);
}

void XPresenter::fit(int width, int height) {
    if (buffer_ && buffer_->width() == width && buffer_->height() == height) return;
    if (overlaySurface_) cairo_surface_destroy(overlaySurface_);
    overlaySurface_ = nullptr;
    buffer_.reset();
    buffer_ = std::make_unique<XImageBuffer>(x_, target_.visual(), target_.depth(), width, height);
    // The buffer's rows have Cairo's RGB24 layout, so Cairo can draw over them in place.
    overlaySurface_ = cairo_image_surface_create_for_data(buffer_->data(), CAIRO_FORMAT_RGB24,
                                                          width, height, buffer_->stride());
}

void XPresenter::present(const CairoImage& picture, const std::string& overlay) {
    fit(picture.width(), picture.height());
    cairo_surface_flush(picture.surface());
    const unsigned char* source = cairo_image_surface_get_data(picture.surface());
    const int sourceStride = cairo_image_surface_get_stride(picture.surface());
    const std::uint32_t opaque = buffer_->opaqueBits();
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * 4;
    for (int row = 0; row < picture.height(); ++row) {
        unsigned char* target =
            buffer_->data() + static_cast<std::ptrdiff_t>(row) * buffer_->stride();
        std::memcpy(target, source + static_cast<std::ptrdiff_t>(row) * sourceStride, rowBytes);
        if (opaque) {
            auto* pixels = reinterpret_cast<std::uint32_t*>(target);
            for (int x = 0; x < picture.width(); ++x) pixels[x] |= opaque;
        }
    }
    if (!overlay.empty()) drawOverlay(overlay);
    buffer_->put(target_.window(), target_.gc());
}

void XPresenter::drawOverlay(const std::string& text) {
    cairo_surface_mark_dirty(overlaySurface_);
    cairo_t* cairo = cairo_create(overlaySurface_);
    cairo_select_font_face(cairo, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, 14);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    // A grey box, so the overlay shows over black even where no font can be found.
    cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
    cairo_rectangle(cairo, 4, 4, extents.x_advance + 12, 22);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_move_to(cairo, 10, 20);
    cairo_show_text(cairo, text.c_str());
    cairo_destroy(cairo);
    cairo_surface_flush(overlaySurface_);
    if (const std::uint32_t opaque = buffer_->opaqueBits()) {
        // Cairo leaves the top byte of RGB24 pixels undefined; a 32-bit window shows it.
        for (int row = 0; row < 26 && row < buffer_->height(); ++row) {
            auto* pixels =
                reinterpret_cast<std::uint32_t*>(buffer_->data() + row * buffer_->stride());
            for (int x = 0; x < buffer_->width(); ++x) pixels[x] |= opaque;
        }
    }
}

}  // namespace kit
