#include <gtest/gtest.h>

#include <limits>

#include "drawing/PixelRect.h"

namespace kit::test {

namespace {

TEST(PixelRect, CoveringFlipsAViewRectangleOntoRowsFromTheTopAndGrowsItToWholePixels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        NSRect rect;
        PixelRect expected;
    };
    // In an image of 40 x 30 pixels.
    const Case cases[] = {
        {"whole view", NSMakeRect(0, 0, 40, 30), {0, 0, 40, 30}},
        {"lower left", NSMakeRect(0, 0, 10, 10), {0, 20, 10, 10}},
        {"upper right", NSMakeRect(30, 20, 10, 10), {30, 0, 10, 10}},
        {"fractions grow outward", NSMakeRect(1.5f, 2.25f, 3, 0.5f), {1, 27, 4, 1}},
        {"cut to the image", NSMakeRect(-5, -5, 20, 100), {0, 0, 15, 30}},
        {"outside", NSMakeRect(41, 0, 5, 5), {}},
        {"empty", NSMakeRect(5, 5, 0, 5), {}},
        {"NaN", NSMakeRect(nan, 0, 5, 5), {}},
        {"NaN size", NSMakeRect(0, 0, 5, nan), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelRect::covering(c.rect, 40, 30), c.expected) << c.name;
    }
}

TEST(PixelRect, CutToKeepsThePartInsideTheImage) {
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        PixelRect rect;
        PixelRect expected;
    };
    // In an image of 40 x 30 pixels.
    const Case cases[] = {
        {"inside", {5, 6, 7, 8}, {5, 6, 7, 8}},
        {"over the lower right corner", {30, 25, 20, 20}, {30, 25, 10, 5}},
        {"over the upper left corner", {-5, -6, 10, 10}, {0, 0, 5, 4}},
        {"past the right edge", {40, 0, 5, 5}, {}},
        {"empty", {5, 5, 0, 5}, {}},
        {"negative size", {5, 5, 3, -1}, {}},
        {"reaching as far as an int can", {most, most, most, most}, {}},
        {"from as far left as an int can", {-most, 2, most, 3}, {}},
        {"huge over the whole image", {-100, -100, most, most}, {0, 0, 40, 30}},
        {"huge from inside", {10, 10, most, most}, {10, 10, 30, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.cutTo(40, 30), c.expected) << c.name;
    }
}

TEST(PixelRect, TwoRectanglesShareThePixelsOfBoth) {
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        PixelRect a, b;
        PixelRect shared;
    };
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 6, 10, 10}, {5, 6, 5, 4}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"touching along an edge", {0, 0, 10, 10}, {10, 0, 5, 5}, {}},
        {"apart", {0, 0, 10, 10}, {20, 20, 5, 5}, {}},
        {"one empty", {0, 0, 10, 10}, {2, 2, 0, 5}, {}},
        {"reaching as far as an int can",
         {most - 5, 0, most, 5},
         {most - 3, 1, 2, 2},
         {most - 3, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersection(c.b), c.shared) << c.name;
        EXPECT_EQ(c.b.intersection(c.a), c.shared) << c.name;
        EXPECT_EQ(c.a.intersects(c.b), !c.shared.isEmpty()) << c.name;
        EXPECT_EQ(c.a.contains(c.b), c.shared == c.b || c.b.isEmpty()) << c.name;
    }
}

}  // namespace

}  // namespace kit::test
