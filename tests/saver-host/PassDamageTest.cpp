#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "drawing/OperationReach.h"
#include "tools/saver-host/PassDamage.h"

namespace kit::test {

namespace {

// In a picture of 200 x 100 pixels, strokes 1 wide with miter joins up to 10 widths long:
// a square's right-angled corners reach less than a unit past its path, even allowing for a
// renderer's rounding of its points, and one pixel more for anti-aliasing.
constexpr int width = 200, height = 100;
const NSColor cyan = NSColor::cyanColor();
const NSColor red = NSColor::colorWithCalibratedRed(1, 0, 0, 0.5f);

DrawingOperation box(float x, float y, float w, float h, NSColor color = NSColor::blackColor()) {
    return {DrawingOperation::Kind::fillRect, color, NSMakeRect(x, y, w, h), {}};
}

/// The outline of a square of side 20 with its lower left corner at (x, y), y up.
DrawingOperation square(float x, float y, NSColor color = cyan) {
    NSBezierPath path;
    path.moveToPoint({x, y});
    path.lineToPoint({x, y + 20});
    path.lineToPoint({x + 20, y + 20});
    path.lineToPoint({x + 20, y});
    path.closePath();
    return {DrawingOperation::Kind::stroke, color, {}, path};
}

DrawingOperation colour(NSColor color) {
    return {DrawingOperation::Kind::color, color, {}, {}};
}

/// The pixels that square(x, y) can paint: 2 more on every side, rows counted from the top.
PixelRect reachOfSquare(int x, int y) {
    return {x - 2, height - y - 22, 24, 24};
}

std::vector<PixelRect> damageOf(const std::vector<DrawingOperation>& before,
                                const std::vector<DrawingOperation>& after,
                                PixelRect clip = {0, 0, width, height}) {
    const auto reachOf = [](const std::vector<DrawingOperation>& pass) {
        std::vector<PixelRect> reach;
        for (const DrawingOperation& op : pass) {
            reach.push_back(pixelsReached(op, platformStrokeStyle, width, height));
        }
        return reach;
    };
    // One kept from case to case, as a host keeps it from pass to pass: what one case leaves
    // in its working memory must change nothing in the next.
    static PassDamage passDamage;
    DamageRegion damage(width, height);
    passDamage.add(before, reachOf(before), after, reachOf(after), clip, width, height, damage);
    return damage.rectangles();
}

TEST(PassDamage, IsWhereWhatTheTwoPassesDoNotShareCanPaint) {
    const DrawingOperation background = box(0, 0, width, height);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<DrawingOperation> before, after;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"the same pass", {background, square(20, 20)}, {background, square(20, 20)}, {}},
        {"a colour made current paints nothing",
         {background, square(20, 20)},
         {colour(red), background, colour(cyan), square(20, 20)},
         {}},
        {"a square moved far: where it was and where it is",
         {background, square(20, 20)},
         {background, square(150, 50)},
         {reachOfSquare(20, 20), reachOfSquare(150, 50)}},
        {"a square moved by a pixel: one rectangle",
         {background, square(20, 20)},
         {background, square(21, 20)},
         {{18, 58, 25, 24}}},
        {"a square of another colour",
         {background, square(20, 20), square(150, 50)},
         {background, square(20, 20, red), square(150, 50)},
         {reachOfSquare(20, 20)}},
        {"a square gone from the middle of the list: only it",
         {background, square(20, 20), square(90, 40), square(150, 50)},
         {background, square(20, 20), square(150, 50)},
         {reachOfSquare(90, 40)}},
        {"a square added", {background}, {background, square(90, 40)}, {reachOfSquare(90, 40)}},
        {"no opaque start: even what did not change paints again",
         {square(20, 20)},
         {square(20, 20)},
         {reachOfSquare(20, 20)}},
        {"a start of half pixels is not opaque: it blends with what was there",
         {box(0.5f, 0, 100, 50), square(150, 50)},
         {box(0.5f, 0, 100, 50), square(150, 50)},
         {{0, 49, 102, 51}, reachOfSquare(150, 50)}},
        {"nor is a translucent one",
         {box(0, 0, width, height, red), square(20, 20)},
         {box(0, 0, width, height, red), square(20, 20)},
         {{0, 0, width, height}}},
        {"past the opaque start, what did not change paints again",
         {box(0, 0, 100, 100), square(20, 20), square(150, 50)},
         {box(0, 0, 100, 100), square(20, 20), square(150, 50)},
         {reachOfSquare(150, 50)}},
        {"a point that is no number may paint anywhere",
         {background},
         {background, square(nan, 20)},
         {{0, 0, width, height}}},
    };
    for (const Case& c : cases) EXPECT_EQ(damageOf(c.before, c.after), c.expected) << c.name;
}

TEST(PassDamage, TwoSquaresThatTradePlacesInTheListDamageWhereTheyOverlap) {
    const DrawingOperation background = box(0, 0, width, height);
    const DrawingOperation under = square(20, 20, red), over = square(30, 30);
    const std::vector<PixelRect> damage =
        damageOf({background, under, over}, {background, over, under});
    // Their lines cross between (29.5, 29.5) and (40.5, 40.5): in rows from the top, the
    // pixels from (29, 59) to (41, 71).
    ASSERT_EQ(damage.size(), 1u);
    const PixelRect& d = damage.front();
    EXPECT_TRUE(d.x <= 29 && d.y <= 59 && d.x + d.width >= 41 && d.y + d.height >= 71);
}

TEST(PassDamage, StaysInsideThePassesClip) {
    const DrawingOperation background = box(0, 0, width, height);
    EXPECT_EQ(damageOf({background, square(20, 20)}, {background, square(21, 20)}, {0, 0, 30, 100}),
              (std::vector<PixelRect>{{18, 58, 12, 24}}));
}

}  // namespace

}  // namespace kit::test
