#include <gtest/gtest.h>

#include <vector>

#include "polygons/ReferencePolygon.h"
#include "tools/closing-probe/Outline.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {
namespace {

using Kind = NSBezierPathElement::Kind;

TEST(Outline, TheSideCountsWithTheExtraVertexAreFoundByBuildingTheOutlines) {
    EXPECT_EQ(sidesWithExtraVertex(3, 12), (std::vector<std::int32_t>{6, 7, 8, 9, 11, 12}));
}

TEST(Outline, TheCleanTwinIsTheSameOutlineWithoutTheVertexBeforeTheClose) {
    for (const Outline& outline :
         {referencePolygonInPlace(), steppedOutline(7, 40, 0), steppedOutline(12, 300, 2.62f)}) {
        SCOPED_TRACE(outline.name);
        const auto& hair = outline.hair.elements();
        const auto& clean = outline.clean.elements();
        ASSERT_EQ(clean.size() + 1, hair.size());
        for (std::size_t i = 0; i + 1 < clean.size(); ++i) EXPECT_EQ(clean[i], hair[i]) << i;
        EXPECT_EQ(clean.back().kind, Kind::closePath);
        // What the clean twin leaves out lies a hair from the first vertex.
        const NSPoint first = hair.front().point, extra = hair[hair.size() - 2].point;
        EXPECT_NE(extra, first);
        EXPECT_NEAR(extra.x, first.x, 1e-3);
        EXPECT_NEAR(extra.y, first.y, 1e-3);
    }
}

TEST(Outline, APlacementTurnsAboutTheOriginThenMovesAsTheSaverDoes) {
    const StrokeStyle style = probeStyle(5, LineJoin::miter);
    const Outline outline = steppedOutline(6, 100, 1.5707964f);
    const Frame frame = frameFor(outline, style);
    const PlacedOutline placed = place(outline, gridPlacement(outline, frame, {0.25f, 0.5f}));
    // The first vertex, (0, 50), a quarter turn counter-clockwise, is (-50, 0).
    EXPECT_NEAR(placed.corner.x, frame.originX + 0.25 - 50, 1e-4);
    EXPECT_NEAR(placed.corner.y, frame.originY + 0.5, 1e-4);
}

TEST(Outline, TheReferencePolygonInPlaceStaysAtItsOwnCoordinates) {
    const StrokeStyle style = probeStyle(5, LineJoin::miter);
    const Outline outline = referencePolygonInPlace();
    const Frame frame = frameFor(outline, style);
    const PlacedOutline placed = place(outline, gridPlacement(outline, frame, {0.5f, 0.5f}));
    EXPECT_EQ(placed.hair, reference_polygon::path());
    EXPECT_GE(frame.width, 225);
    EXPECT_GE(frame.height, 357);
}

}  // namespace
}  // namespace kit::probe
