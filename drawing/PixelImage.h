#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/Result.h"

namespace kit {

/// A picture of width x height pixels that any renderer can paint into: rows from the top,
/// `stride` bytes apart, each pixel one 32-bit word 0x00RRGGBB in the machine's byte order
/// (Cairo's RGB24 and the X server's 24-bit TrueColor layout). The top byte is not part of
/// the colour: painters may leave anything there and readers ignore it.
///
/// An image either owns its pixels or looks onto memory that someone else owns (an X
/// shared-memory image, say), who must keep it in place for as long as the image is used.
/// Moving is cheap and leaves an empty image behind; copies are not made by accident.
class PixelImage {
  public:
    /// An empty image of 0 x 0 pixels.
    PixelImage() = default;

    /// An image that owns its pixels, every one black. Fails for a negative size, and when
    /// the memory cannot be had.
    static Result<PixelImage> make(int width, int height);

    /// An image over `pixels`, owned by the caller. Fails for a negative size, a stride that
    /// is not a multiple of 4 or shorter than a row, or no pixels for a size that needs some.
    static Result<PixelImage> wrap(void* pixels, int width, int height, int stride);

    PixelImage(PixelImage&& other) noexcept;
    PixelImage& operator=(PixelImage&& other) noexcept;
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;
    ~PixelImage() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Bytes from the start of one row to the start of the next.
    int stride() const { return stride_; }
    bool ownsPixels() const { return owned_ != nullptr; }

    /// The first byte of the top row; nullptr for an image without pixels.
    unsigned char* data() const { return data_; }
    /// Row `y` (0 at the top), `width()` words.
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
    }
    /// The colour of the pixel in column x, row y, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const { return row(y)[x] & 0xFFFFFFu; }

  private:
    struct Free {
        void operator()(unsigned char* pixels) const;
    };

    PixelImage(unsigned char* data, int width, int height, int stride)
        : data_(data), width_(width), height_(height), stride_(stride) {}

    std::unique_ptr<unsigned char, Free> owned_;
    unsigned char* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

}  // namespace kit
