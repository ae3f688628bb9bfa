#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/PixelDifference.h"

namespace kit::probe {
namespace {

using test::required;

// On a 20 x 20 picture, the corner at (5.5, 14.5) y up: the centre of the pixel in column 5,
// row 5 from the top. Pixels farther than 4 from it count as far.
constexpr NSPoint corner{5.5f, 14.5f};
constexpr double nearRadius = 4;

struct Change {
    int x, y;
    std::uint32_t clean, withHair;
};

TEST(PixelDifference, CountsPixelsThatDifferVisiblyAndFarFromTheCornerInEachPicturesOwnRows) {
    const struct {
        const char* what;
        std::vector<Change> changes;
        PixelDifference expected;
    } cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 0}},
        {"only the top byte, which is no colour",
         {{5, 5, 0x00000000, 0xFF000000}},
         {0, 0, 0, 0, 0}},
        {"31 on green, beside the corner", {{6, 5, 0x000000, 0x001F00}}, {1, 0, 31, 0, 0}},
        {"32 on blue, less on red", {{5, 6, 0x101010, 0x203030}}, {1, 1, 32, 0, 0}},
        {"an edge that moves far away, in both pictures' ink",
         {{5, 15, 0x808080, 0x909090}},
         {1, 0, 16, 1, 0}},
        {"new ink far away", {{15, 5, 0x000000, 0xFFFFFF}}, {1, 1, 255, 1, 1}},
        {"a faint fringe of new ink far away", {{15, 5, 0x000000, 0x1F1F1F}}, {1, 0, 31, 1, 0}},
        {"ink gone far away, and one near",
         {{0, 19, 0x404040, 0x000000}, {8, 5, 0x404040, 0x000000}},
         {2, 2, 64, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage clean = required(PixelImage::make(20, 20));
        PixelImage withHair = required(PixelImage::make(20, 20));
        for (const Change& change : c.changes) {
            clean.row(change.y)[change.x] = change.clean;
            withHair.row(change.y)[change.x] = change.withHair;
        }
        const PixelDifference d = compare(withHair, clean, corner, nearRadius);
        EXPECT_EQ(d.differing, c.expected.differing);
        EXPECT_EQ(d.visible, c.expected.visible);
        EXPECT_EQ(d.largestChange, c.expected.largestChange);
        EXPECT_EQ(d.farFromCorner, c.expected.farFromCorner);
        EXPECT_EQ(d.farOneSided, c.expected.farOneSided);
    }
}

}  // namespace
}  // namespace kit::probe
