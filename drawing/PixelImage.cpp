#include "drawing/PixelImage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace kit {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

void PixelImage::Free::operator()(unsigned char* pixels) const {
    std::free(pixels);
}

Result<PixelImage> PixelImage::make(int width, int height) {
    if (width < 0 || height < 0) return Error{"no image can be " + sizeText(width, height)};
    if (width == 0 || height == 0) return PixelImage(nullptr, width, height, width * 4);
    const auto stride = static_cast<std::size_t>(width) * 4;
    // A stride is an int, as every renderer's is.
    if (stride > static_cast<std::size_t>(INT32_MAX)) {
        return Error{"an image of " + sizeText(width, height) + " pixels is too wide"};
    }
    // calloc rather than new[]: black is all zero bits, and fresh pages come zeroed already.
    auto* pixels =
        static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(height), stride));
    if (!pixels)
        return Error{"out of memory for an image of " + sizeText(width, height) + " pixels"};
    PixelImage image(pixels, width, height, static_cast<int>(stride));
    image.owned_.reset(pixels);
    return image;
}

Result<PixelImage> PixelImage::wrap(void* pixels, int width, int height, int stride) {
    if (width < 0 || height < 0) return Error{"no image can be " + sizeText(width, height)};
    if (stride % 4 != 0 || stride / 4 < width) {
        return Error{"a stride of " + std::to_string(stride) + " bytes does not fit rows of " +
                     std::to_string(width) + " pixels"};
    }
    if (!pixels && width > 0 && height > 0) return Error{"no pixels to wrap"};
    return PixelImage(static_cast<unsigned char*>(pixels), width, height, stride);
}

PixelImage::PixelImage(PixelImage&& other) noexcept
    : owned_(std::move(other.owned_)),
      data_(std::exchange(other.data_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      stride_(std::exchange(other.stride_, 0)) {}

PixelImage& PixelImage::operator=(PixelImage&& other) noexcept {
    if (this != &other) {
        owned_ = std::move(other.owned_);
        data_ = std::exchange(other.data_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
    }
    return *this;
}

}  // namespace kit
