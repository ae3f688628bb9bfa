#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/closing-probe/FixtureOutlines.h"
#include "tools/closing-probe/RoundingGrid.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {
namespace {

TEST(RoundingGrid, CellsAndTheLinesBetweenThemFollowTheRenderersRounding) {
    const struct {
        const char* renderer;
        double coordinate;
        long long cell;
        double boundary;
    } cases[] = {
        // Cairo and AGG round to the nearest 1/256, Qt to the nearest 1/64: a cell changes
        // half-way between multiples.
        {"cairo", 10 + 1.4 / 256, 2561, 10 + 1.5 / 256},
        {"cairo", 10 + 1.6 / 256, 2562, 10 + 1.5 / 256},
        {"agg", 10 - 0.4 / 256, 2560, 10 - 0.5 / 256},
        {"qt", 10 + 0.6 / 64, 641, 10 + 0.5 / 64},
        // The X backend takes the pixel a point lies in.
        {"x11", 9.999, 9, 10},
        {"x11", 10.2, 10, 10},
        {"x11", -0.2, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " " + std::to_string(c.coordinate));
        const RoundingGrid grid = roundingGridOf(c.renderer);
        EXPECT_EQ(grid.cellOf(c.coordinate), c.cell);
        EXPECT_DOUBLE_EQ(grid.boundaryNear(c.coordinate), c.boundary);
    }
    EXPECT_EQ(roundingGridOf("unknown").step, 1.0 / 256);
    EXPECT_NE(roundingGridOf("unknown").description.find("does not know"), std::string::npos);
}

TEST(RoundingGrid, StraddlesPutTheHairsEndsInTwoCellsWithLessThanAStepOfMovement) {
    const StrokeStyle style = probeStyle(2, LineJoin::miter);
    for (const char* renderer : {"cairo", "qt", "agg", "x11"}) {
        const RoundingGrid grid = roundingGridOf(renderer);
        for (const Outline& outline :
             {referencePolygonMoved(), steppedOutline(7, 40, 0), steppedOutline(12, 300, 2.62f)}) {
            SCOPED_TRACE(std::string(renderer) + ", " + outline.name);
            const Frame frame = frameFor(outline, style);
            for (const float other : {0.0f, 0.5f}) {
                const auto placement = straddlePlacement(outline, frame, grid, other);
                ASSERT_TRUE(placement);
                EXPECT_EQ(placement->kind, PlacementKind::straddle);
                EXPECT_TRUE(hairStraddles(grid, place(outline, *placement), frame.height));
                // One axis keeps the offset asked for; the other moves by less than a step.
                const bool xKept = placement->offset.x == other;
                EXPECT_TRUE(xKept || placement->offset.y == other);
                EXPECT_LE(std::fabs((xKept ? placement->offset.y : placement->offset.x) - other),
                          grid.step);
            }
        }
    }
}

TEST(RoundingGrid, NoStraddleForAHairOfNoLengthOrAnOutlineThatStaysInPlace) {
    const Outline duplicate = exactDuplicateOfFirstVertex();
    const Frame frame = frameFor(duplicate, probeStyle(1, LineJoin::miter));
    EXPECT_FALSE(straddlePlacement(duplicate, frame, roundingGridOf("cairo"), 0));
    const Outline inPlace = referencePolygonInPlace();
    EXPECT_FALSE(straddlePlacement(inPlace, frameFor(inPlace, probeStyle(1, LineJoin::miter)),
                                   roundingGridOf("cairo"), 0));
}

}  // namespace
}  // namespace kit::probe
