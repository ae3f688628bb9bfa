#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "base/Result.h"

namespace kit {

/// An owned Cairo image surface (32-bit RGB) with a context on it, for drawing off screen
/// and writing the result as PNG.
class CairoImage {
  public:
    /// An image of the given size in pixels, every pixel black; or an error when Cairo
    /// cannot make one of that size.
    static Result<CairoImage> create(int width, int height);
    ~CairoImage();
    CairoImage(CairoImage&& other) noexcept;
    CairoImage& operator=(CairoImage&& other) noexcept;
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* context() const { return cairo_; }
    cairo_surface_t* surface() const { return surface_; }

    /// The pixel in column x and row y counted from the top, as 0xRRGGBB.
    std::uint32_t pixel(int x, int row) const;

    /// Writes the image as a PNG file; returns whether that worked.
    bool writePNG(const std::string& path) const;

  private:
    CairoImage(int width, int height, cairo_surface_t* surface, cairo_t* cairo)
        : width_(width), height_(height), surface_(surface), cairo_(cairo) {}
    void release();

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

}  // namespace kit
