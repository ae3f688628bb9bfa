#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "drawing/PngEncoding.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/RgbImage.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

TEST(PngEncoding, KeepsEveryColourAndDropsTheTopByteAndTheRowPadding) {
    // Rows of three pixels padded to four words; the top bytes would make the pixels
    // transparent if they were read as alpha.
    std::vector<std::uint32_t> memory = {0x00FF0000, 0xFF00FF00, 0x800000FF, 0xDEADBEEF,
                                         0x00010203, 0x00FFFFFF, 0x00000000, 0xDEADBEEF};
    auto image = PixelImage::wrap(memory.data(), 3, 2, 16);
    ASSERT_TRUE(image);
    const Result<std::string> png = encodePng(*image);
    ASSERT_TRUE(png) << png.error().message;

    const ScratchDirectory scratch;
    std::ofstream(scratch / "image.png", std::ios::binary) << *png;
    const auto decoded = RgbImage::loadPng(scratch / "image.png");
    ASSERT_TRUE(decoded) << "not a PNG that Cairo reads";
    ASSERT_EQ(decoded->width(), 3);
    ASSERT_EQ(decoded->height(), 2);
    const Rgb expected[2][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                {{1, 2, 3}, {255, 255, 255}, {0, 0, 0}}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded->at(x, y), expected[y][x]) << x << "," << y;
    }
}

TEST(PngEncoding, AnImageWithoutPixelsIsNoPng) {
    const Result<std::string> png = encodePng(required(PixelImage::make(0, 4)));
    ASSERT_FALSE(png);
    EXPECT_EQ(png.error().message, "an image of 0x4 pixels cannot be a PNG");
}

}  // namespace

}  // namespace kit::test
