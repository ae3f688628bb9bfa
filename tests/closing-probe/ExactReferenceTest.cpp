/*
 * Works out the reference polygon's stroke exactly, with and without the hair, and checks both
 * what the hair changes and how a renderer's pictures are judged against that. ReferenceCase holds
 * the shared setup, and its drawnExactly plays the part of a renderer. One test feeds those
 * pictures in unchanged and then with a spur painted on, so both verdicts are seen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/ExactReference.h"

namespace kit::probe {
namespace {

using test::required;

// Members are initialised in the order they are declared, and later ones read earlier ones: the
// frame needs the style, the placement the frame, the exact case the placement. Keep that order.
struct ReferenceCase {
    Outline outline = referencePolygonInPlace();
    float width = 20;
    StrokeStyle style = probeStyle(width, LineJoin::miter);
    Frame frame = frameFor(outline, style);
    Placement placement = gridPlacement(outline, frame, {});
    ExactCase exact = required(exactCaseOf(outline, width, LineJoin::miter, placement));
    PlacedOutline placed = place(outline, placement);
    double nearRadius = cornerReach(placed, style);

    CasePictures drawnExactly() const {
        return {required(pictureOf(exact.withHair)), required(pictureOf(exact.clean)), placed};
    }
};

TEST(ExactReference, TheHairFlattensTheReferencePolygonsTipAndNothingFarFromIt) {
    const ReferenceCase c;
    const ExactChange change = exactChangeOf(c.exact, c.placed.corner);
    EXPECT_GT(change.pixels, 0);
    EXPECT_GE(change.largest, visibleChange);
    EXPECT_LE(change.farthest, c.nearRadius);
}

TEST(ExactReference, ARendererThatDrawsExactlyIsFaithfulAndOneThatShootsASpurIsNot) {
    const ReferenceCase c;
    const AgainstExact exact = againstExact(c.drawnExactly(), c.exact, c.nearRadius);
    EXPECT_TRUE(exact.faithful());
    EXPECT_LE(exact.withHair.largest, 1);
    EXPECT_LE(exact.clean.largest, 1);
    EXPECT_EQ(exact.effect, Effect::flattenedTip) << "what the rules have the hair do";

    // A spur of full ink from the corner's neighbourhood outwards, away from the middle.
    CasePictures spur = c.drawnExactly();
    const NSPoint centre = centreOf(c.placed);
    const double dx = c.placed.corner.x - centre.x, dy = c.placed.corner.y - centre.y;
    const double length = std::hypot(dx, dy);
    // Starts 2 pixels past the neighbourhood, so the spur counts as a change far from the corner.
    // Half-pixel steps along the unit direction leave no gaps.
    for (double along = c.nearRadius + 2; along < c.nearRadius + 12; along += 0.5) {
        const int column = static_cast<int>(c.placed.corner.x + dx / length * along);
        // Placed points have y going up while rows count down: in a frame 100 high, a y of 30.4
        // falls in row 99 - 30 = 69.
        const int row =
            c.frame.height - 1 - static_cast<int>(c.placed.corner.y + dy / length * along);
        spur.withHair.row(row)[column] = 0xFFFFFF;
    }
    const AgainstExact spurred = againstExact(spur, c.exact, c.nearRadius);
    EXPECT_FALSE(spurred.faithful());
    EXPECT_GE(spurred.largestExcess, 250);
    EXPECT_EQ(spurred.effect, Effect::spike);
    EXPECT_EQ(spurred.clean.largest, exact.clean.largest) << "the twin is drawn as before";
}

}  // namespace
}  // namespace kit::probe
