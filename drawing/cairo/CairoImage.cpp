#include "drawing/cairo/CairoImage.h"

#include <utility>

namespace kit {

Result<CairoImage> CairoImage::create(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    CairoImage image(width, height, surface, cairo_create(surface));
    if (cairo_status(image.cairo_) != CAIRO_STATUS_SUCCESS) {
        return Error{"cannot create an image of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels"};
    }
    cairo_set_source_rgb(image.cairo_, 0, 0, 0);
    cairo_paint(image.cairo_);
    return image;
}

CairoImage::~CairoImage() {
    release();
}

CairoImage::CairoImage(CairoImage&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cairo_(std::exchange(other.cairo_, nullptr)) {}

CairoImage& CairoImage::operator=(CairoImage&& other) noexcept {
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        cairo_ = std::exchange(other.cairo_, nullptr);
    }
    return *this;
}

void CairoImage::release() {
    if (cairo_) cairo_destroy(cairo_);
    if (surface_) cairo_surface_destroy(surface_);
    cairo_ = nullptr;
    surface_ = nullptr;
}

std::uint32_t CairoImage::pixel(int x, int row) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const auto* line = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    return line[x] & 0xFFFFFFu;
}

bool CairoImage::writePNG(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace kit
