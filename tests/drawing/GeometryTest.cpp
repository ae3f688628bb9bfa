#include <gtest/gtest.h>

#include <limits>

#include "drawing/NSGeometry.h"

namespace kit::test {

namespace {

struct InsetCase {
    const char* name;
    NSRect rect;
    float dx, dy;
    NSRect expected;
};

TEST(NSInsetRect, MovesEachEdgeByTheAmounts) {
    const InsetCase cases[] = {
        {"grow", NSMakeRect(0, 0, 1280, 720), -20, -30, NSMakeRect(-20, -30, 1320, 780)},
        {"shrink", NSMakeRect(10, 10, 100, 50), 5, 10, NSMakeRect(15, 20, 90, 30)},
        {"zero amounts", NSMakeRect(1, 2, 3, 4), 0, 0, NSMakeRect(1, 2, 3, 4)},
        {"past empty", NSMakeRect(0, 0, 10, 10), 6, 0, NSMakeRect(6, 0, -2, 10)},
        {"single precision", NSMakeRect(0.1f, 0, 1, 1), -0.2f, 0,
         NSMakeRect(0.1f + -0.2f, 0, 1 - 2 * -0.2f, 1)},
    };
    for (const InsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSInsetRect(c.rect, c.dx, c.dy), c.expected);
    }
}

struct IntersectCase {
    const char* name;
    NSRect a, b;
    bool expected;
};

TEST(NSIntersectsRect, NeedsASharedArea) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const NSRect unit = NSMakeRect(0, 0, 10, 10);
    const IntersectCase cases[] = {
        {"overlap", unit, NSMakeRect(5, 5, 10, 10), true},
        {"inside", unit, NSMakeRect(2, 2, 1, 1), true},
        {"same", unit, unit, true},
        {"touching right edge", unit, NSMakeRect(10, 0, 5, 10), false},
        {"touching top edge", unit, NSMakeRect(0, 10, 10, 5), false},
        {"touching left edge", unit, NSMakeRect(-5, 0, 5, 10), false},
        {"touching corner", unit, NSMakeRect(10, 10, 1, 1), false},
        {"apart", unit, NSMakeRect(20, 20, 1, 1), false},
        {"zero width inside", unit, NSMakeRect(5, 5, 0, 3), false},
        {"zero height inside", unit, NSMakeRect(5, 5, 3, 0), false},
        {"negative size", unit, NSMakeRect(5, 5, -3, 3), false},
        {"NaN position", unit, NSMakeRect(nan, 5, 1, 1), false},
        {"NaN size", unit, NSMakeRect(5, 5, nan, 1), false},
        {"just overlapping by a hair", unit, NSMakeRect(9.999999f, 0, 5, 10), true},
    };
    for (const IntersectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSIntersectsRect(c.a, c.b), c.expected);
        EXPECT_EQ(NSIntersectsRect(c.b, c.a), c.expected) << "not symmetric";
    }
}

}  // namespace

}  // namespace kit::test
