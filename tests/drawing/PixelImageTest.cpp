#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing/PixelImage.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

TEST(PixelImage, AnOwnedImageIsBlackWithRowsOfItsWidth) {
    auto made = PixelImage::make(3, 2);
    ASSERT_TRUE(made) << made.error().message;
    const PixelImage& image = *made;
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.stride(), 12);
    EXPECT_TRUE(image.ownsPixels());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), 0u);
    }
}

TEST(PixelImage, AWrappedImageLooksOntoTheCallersRowsAndIgnoresTheTopByte) {
    // Two rows of two pixels, each row padded to three words, as an X image may be.
    std::vector<std::uint32_t> memory = {0xFF00FFFF, 0x00123456, 0xDEADBEEF,
                                         0x00000000, 0x7F0000FF, 0xDEADBEEF};
    auto wrapped = PixelImage::wrap(memory.data(), 2, 2, 12);
    ASSERT_TRUE(wrapped) << wrapped.error().message;
    PixelImage& image = *wrapped;
    EXPECT_FALSE(image.ownsPixels());
    EXPECT_EQ(image.pixel(0, 0), 0x00FFFFu);
    EXPECT_EQ(image.pixel(1, 0), 0x123456u);
    EXPECT_EQ(image.pixel(1, 1), 0x0000FFu);
    image.row(1)[0] = 0x00ABCDEF;
    EXPECT_EQ(memory[3], 0x00ABCDEFu) << "the row is the caller's memory";
    EXPECT_EQ(memory[2], 0xDEADBEEFu) << "the padding is not part of the image";
}

TEST(PixelImage, RefusesSizesAndStridesThatDoNotFit) {
    std::uint32_t word = 0;
    struct Case {
        const char* name;
        Result<PixelImage> image;
    };
    Case cases[] = {
        {"negative width", PixelImage::make(-1, 4)},
        {"negative height", PixelImage::make(4, -1)},
        {"wrapped negative size", PixelImage::wrap(&word, -1, 1, 4)},
        {"stride shorter than a row", PixelImage::wrap(&word, 2, 1, 4)},
        {"stride not whole words", PixelImage::wrap(&word, 1, 1, 6)},
        {"no pixels", PixelImage::wrap(nullptr, 1, 1, 4)},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.image) << c.name;
    EXPECT_TRUE(PixelImage::make(0, 5)) << "an empty image is an image";
    EXPECT_TRUE(PixelImage::wrap(nullptr, 0, 0, 0)) << "so is an empty view of nothing";
}

TEST(PixelImage, MovingHandsThePixelsOverAndLeavesAnEmptyImage) {
    PixelImage first = required(PixelImage::make(4, 4));
    const unsigned char* pixels = first.data();
    PixelImage second = std::move(first);
    EXPECT_EQ(second.data(), pixels);
    EXPECT_TRUE(second.ownsPixels());
    EXPECT_EQ(first.width(), 0);
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_FALSE(first.ownsPixels());
}

}  // namespace

}  // namespace kit::test
