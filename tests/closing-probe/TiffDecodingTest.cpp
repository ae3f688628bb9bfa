#include "tools/closing-probe/external/TiffDecoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kit::probe {
namespace {

// A little-endian TIFF file of a width x height grey image in strips of `rows` rows, its
// samples after the directory; `photometric` 1 is black at zero.
std::string tiffOf(int width, int height, int rows, const std::string& samples, int photometric = 1,
                   int bits = 8) {
    const int strips = (height + rows - 1) / rows;
    std::string file("II*\0\x08\0\0\0", 8);
    const auto put = [&file](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    const std::uint32_t entries = 8, directoryEnd = 8 + 2 + 12 * entries + 4;
    const std::uint32_t offsets = directoryEnd, counts = offsets + 4 * strips;
    // One strip's offset and count fit in their fields; more go in arrays after the directory.
    const std::uint32_t data = strips == 1 ? directoryEnd : counts + 4 * strips;
    put(entries, 2);
    const auto field = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                           std::uint32_t value) {
        put(tag, 2);
        put(type, 2);
        put(count, 4);
        put(value, 4);
    };
    field(256, 3, 1, width);
    field(257, 3, 1, height);
    field(258, 3, 1, bits);
    field(259, 3, 1, 1);
    field(262, 3, 1, photometric);
    field(273, 4, strips, strips == 1 ? data : offsets);
    field(277, 3, 1, 1);
    field(279, 4, strips, strips == 1 ? static_cast<std::uint32_t>(samples.size()) : counts);
    put(0, 4);
    for (int s = 0; s < strips && strips > 1; ++s) put(data + s * rows * width, 4);
    for (int s = 0; s < strips && strips > 1; ++s) {
        put(std::min(rows, height - s * rows) * width, 4);
    }
    return file + samples;
}

TEST(TiffDecoding, ReadsAGreyImageInStrips) {
    for (const int rows : {1, 2, 3}) {
        SCOPED_TRACE(rows);
        const Result<PixelImage> image =
            decodeTiff(tiffOf(2, 3, rows, std::string("\x00\x01\x02\x03\x04\xFF", 6)));
        ASSERT_TRUE(image) << image.error().message;
        EXPECT_EQ(image->width(), 2);
        EXPECT_EQ(image->height(), 3);
        EXPECT_EQ(image->pixel(1, 0), 0x010101u);
        EXPECT_EQ(image->pixel(0, 1), 0x020202u);
        EXPECT_EQ(image->pixel(1, 2), 0xFFFFFFu);
    }
}

TEST(TiffDecoding, WhiteAtZeroIsTurnedToBlackAtZero) {
    const Result<PixelImage> image = decodeTiff(tiffOf(1, 1, 1, "\x10", 0));
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->pixel(0, 0), 0xEFEFEFu);
}

TEST(TiffDecoding, FailsInOneLineForWhatItCannotRead) {
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"\x89PNG\r\n\x1a\n", "not a TIFF file"},
        {tiffOf(2, 2, 2, "\1\2\3\4", 1, 16),
         "not an uncompressed grey TIFF file of 8 bits a sample"},
        {tiffOf(2, 2, 2, "\1\2\3"), "a TIFF file cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Result<PixelImage> image = decodeTiff(c.bytes);
        ASSERT_FALSE(image);
        EXPECT_EQ(image.error().message, c.error);
    }
}

}  // namespace
}  // namespace kit::probe
