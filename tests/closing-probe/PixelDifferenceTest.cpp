#include <gtest/gtest.h>

#include <cmath>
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
    // Ink in 255ths of a pixel's worth.
    struct Expected {
        long differing, visible;
        int largestChange;
        long far, farOneSided;
        double farthest;
        int nearAdded, nearRemoved, farAdded, farRemoved, detachedAdded, detachedRemoved;
    };
    const double diagonal = std::hypot(5.0, 14.0);
    const struct {
        const char* what;
        std::vector<Change> changes;
        Expected expected;
    } cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"only the top byte, which is no colour",
         {{5, 5, 0x00000000, 0xFF000000}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"31 on green, beside the corner",
         {{6, 5, 0x000000, 0x001F00}},
         {1, 0, 31, 0, 0, 1, 31, 0, 0, 0, 0, 0}},
        {"32 on blue, less on red, the ink its brightest channel",
         {{5, 6, 0x101010, 0x203030}},
         {1, 1, 32, 0, 0, 1, 32, 0, 0, 0, 0, 0}},
        {"an edge that moves far away, in both pictures' ink",
         {{5, 15, 0x808080, 0x909090}},
         {1, 0, 16, 1, 0, 10, 0, 0, 16, 0, 0, 0}},
        {"new ink far away, apart from the clean twin's",
         {{15, 5, 0x000000, 0xFFFFFF}},
         {1, 1, 255, 1, 1, 10, 0, 0, 255, 0, 255, 0}},
        {"new ink far away, beside the clean twin's: an edge that moved",
         {{15, 5, 0x000000, 0xFFFFFF}, {16, 5, 0x808080, 0x808080}},
         {1, 1, 255, 1, 1, 10, 0, 0, 255, 0, 0, 0}},
        {"a faint fringe of new ink far away",
         {{15, 5, 0x000000, 0x1F1F1F}},
         {1, 0, 31, 1, 0, 10, 0, 0, 31, 0, 31, 0}},
        {"ink gone far away, and one near",
         {{0, 19, 0x404040, 0x000000}, {8, 5, 0x404040, 0x000000}},
         {2, 2, 64, 1, 1, diagonal, 0, 64, 0, 64, 0, 64}},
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
        EXPECT_EQ(d.farFromCorner, c.expected.far);
        EXPECT_EQ(d.farOneSided, c.expected.farOneSided);
        EXPECT_DOUBLE_EQ(d.farthest, c.expected.farthest);
        EXPECT_DOUBLE_EQ(d.nearInkAdded * 255, c.expected.nearAdded);
        EXPECT_DOUBLE_EQ(d.nearInkRemoved * 255, c.expected.nearRemoved);
        EXPECT_DOUBLE_EQ(d.farInkAdded * 255, c.expected.farAdded);
        EXPECT_DOUBLE_EQ(d.farInkRemoved * 255, c.expected.farRemoved);
        EXPECT_DOUBLE_EQ(d.farDetachedAdded * 255, c.expected.detachedAdded);
        EXPECT_DOUBLE_EQ(d.farDetachedRemoved * 255, c.expected.detachedRemoved);
    }
}

}  // namespace
}  // namespace kit::probe
