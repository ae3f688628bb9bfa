/*
 * Paints small pictures by hand and checks which effect is named for the difference between them.
 * Each case starts from a fresh copy of the square, changes some pixels through setInk, and passes
 * through compare and then effectOf with the same corner. The cases vary how strong the change is,
 * whether ink is added or lost, and whether it lies near the corner or far from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/Effect.h"

namespace kit::probe {
namespace {

using test::required;

// The clean picture: a square outline 3 pixels wide, from column and row 10 to 50 of 60,
// white on black. The closing corner is its top left vertex, (10, 50) in the view's y-up
// coordinates; its neighbourhood has a radius of 6. The square's centre is (30, 30).
constexpr int side = 60;
constexpr NSPoint corner{10, 50};
constexpr NSPoint centre{30, 30};
constexpr double nearRadius = 6;

bool onTheSquare(int x, int y) {
    const bool across = x >= 10 && x <= 50 && y >= 10 && y <= 50;
    return across && (x <= 12 || x >= 48 || y <= 12 || y >= 48);
}

PixelImage square() {
    PixelImage image = required(PixelImage::make(side, side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) image.row(y)[x] = onTheSquare(x, y) ? 0xFFFFFF : 0;
    }
    return image;
}

// Counts y down from the top row, unlike the corner and the centre. The ink goes into all three
// channels, so 215 gives 0xD7D7D7; it must be at most 255, or its bits would run into the next
// channel.
void setInk(PixelImage& image, int x, int y, std::uint32_t ink) {
    image.row(y)[x] = ink << 16 | ink << 8 | ink;
}

TEST(Effect, IsNamedFromTheInkTheHairAddsAndTakesAwayNearTheCornerAndFarFromIt) {
    const struct {
        const char* what;
        std::function<void(PixelImage&)> withHair;
        Effect expected;
    } cases[] = {
        {"the same picture", [](PixelImage&) {}, Effect::none},
        {"the left side's edges moving a little, far from the corner",
         [](PixelImage& p) {
             // Column 10 is white and column 13 black in the clean picture, so each pixel here
             // changes by 40: 255 to 215 and 0 to 40.
             for (int y = 30; y <= 40; ++y) {
                 setInk(p, 10, y, 215);
                 setInk(p, 13, y, 40);
             }
         },
         Effect::edgeShift},
        {"a faint change at the corner", [](PixelImage& p) { setInk(p, 9, 9, 30); },
         Effect::edgeShift},
        {"the corner's tip gone",
         [](PixelImage& p) {
             setInk(p, 10, 10, 0);
             setInk(p, 11, 10, 0);
             setInk(p, 10, 11, 0);
         },
         Effect::flattenedTip},
        {"ink beside the corner, outside",
         [](PixelImage& p) {
             setInk(p, 8, 9, 255);
             setInk(p, 9, 8, 255);
             setInk(p, 8, 8, 128);
         },
         Effect::ear},
        {"a point shooting out of the corner",
         [](PixelImage& p) {
             // Runs from the picture's top left pixel to the one diagonally outside the vertex, so
             // its far end is over 12 pixels from the corner, well past the radius of 6.
             for (int k = 0; k < 10; ++k) setInk(p, k, k, 255);
         },
         Effect::spike},
        {"a line from the corner to the centre",
         [](PixelImage& p) {
             // Starts at 13 because the outline already inks 10 to 12.
             for (int k = 13; k <= 30; ++k) setInk(p, k, k, 255);
         },
         Effect::streak},
        {"the right side gone",
         [](PixelImage& p) {
             for (int y = 20; y <= 40; ++y) {
                 for (int x = 48; x <= 50; ++x) setInk(p, x, y, 0);
             }
         },
         Effect::inkGone},
    };
    const PixelImage clean = square();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage withHair = square();
        c.withHair(withHair);
        // Comparing names makes a failure print words. The picture with the hair goes first:
        // swapped, ink added would count as ink taken away.
        EXPECT_STREQ(nameOf(effectOf(compare(withHair, clean, corner, nearRadius), corner, centre)),
                     nameOf(c.expected));
    }
}

}  // namespace
}  // namespace kit::probe
