#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace kit::test {

/// One pixel, 8 bits a channel.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
    /// "rgb(0, 255, 255)", for test messages.
    friend std::ostream& operator<<(std::ostream& out, const Rgb& p) {
        return out << "rgb(" << int{p.red} << ", " << int{p.green} << ", " << int{p.blue} << ")";
    }
};

/// A rectangle of pixels, x from the left and y from the top, as screens count them.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelBox&) const = default;
    /// "130 x 132 at (96, 147)", for test messages.
    friend std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
        return out << b.width << " x " << b.height << " at (" << b.x << ", " << b.y << ")";
    }
};

/// A picture in memory, such as a screenshot: width x height pixels, rows from the top.
class RgbImage {
  public:
    /// An image of the given size, every pixel black.
    RgbImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgb pixel) { pixels_[index(x, y)] = pixel; }

    /// The smallest box holding every pixel that matches, or nothing when none does.
    std::optional<PixelBox> boundingBox(const std::function<bool(Rgb)>& matches) const;
    /// How many pixels match, within `box` (the whole image when it is not given).
    int count(const std::function<bool(Rgb)>& matches,
              const std::optional<PixelBox>& box = std::nullopt) const;

    /// Reads a PNG file, or returns nothing when it is no PNG that can be read.
    static std::optional<RgbImage> loadPng(const std::filesystem::path& path);

    /// Writes the image as a PNG file, to look at when a test fails; returns whether it did.
    bool savePng(const std::filesystem::path& path) const;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace kit::test
