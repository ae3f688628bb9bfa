#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/closing-probe/FixtureOutlines.h"
#include "tools/closing-probe/ProbeRenderer.h"
#include "tools/closing-probe/RoundingGrid.h"
#include "tools/closing-probe/Straddle.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {
namespace {

RoundingGrid gridOf(const char* renderer) {
    const ProbeRenderer* entry = findProbeRenderer(renderer);
    return entry && entry->traits.rounding ? *entry->traits.rounding : RoundingGrid{0, false};
}

TEST(RoundingGrid, CellsTiesAndTheLinesBetweenCellsFollowTheRenderersRounding) {
    const struct {
        const char* renderer;
        double coordinate;
        long long cell;
        double boundary;
        bool tie;
    } cases[] = {
        // Cairo and AGG round to the nearest 1/256, Qt to the nearest 1/64: a cell changes
        // half-way between multiples, and exactly there the rounding is a tie, broken to
        // the even cell.
        {"cairo", 10 + 1.4 / 256, 2561, 10 + 1.5 / 256, false},
        {"cairo", 10 + 1.6 / 256, 2562, 10 + 1.5 / 256, false},
        {"cairo", 26472.5 / 256, 26472, 26472.5 / 256, true},
        {"cairo", 26473.5 / 256, 26474, 26473.5 / 256, true},
        {"agg", 10 - 0.4 / 256, 2560, 10 - 0.5 / 256, false},
        {"qt", 10 + 0.6 / 64, 641, 10 + 0.5 / 64, false},
        {"qt", 10 + 0.5 / 64, 640, 10 + 0.5 / 64, true},
        // The X backend takes the pixel a point lies in: no ties.
        {"x11", 9.999, 9, 10, false},
        {"x11", 10.2, 10, 10, false},
        {"x11", 10.5, 10, 11, false},
        {"x11", -0.2, -1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " " + std::to_string(c.coordinate));
        const RoundingGrid grid = gridOf(c.renderer);
        EXPECT_EQ(grid.cellOf(c.coordinate), c.cell);
        EXPECT_DOUBLE_EQ(grid.boundaryNear(c.coordinate), c.boundary);
        EXPECT_EQ(grid.onTie(c.coordinate), c.tie);
    }
}

TEST(RoundingGrid, StraddlesPutTheHairsEndsInTwoCellsWithLessThanAStepOfMovement) {
    const StrokeStyle style = probeStyle(2, LineJoin::miter);
    for (const ProbeRenderer& renderer : probeRenderers()) {
        if (!renderer.traits.rounding) continue;
        const RoundingGrid grid = *renderer.traits.rounding;
        for (const Outline& outline :
             {referencePolygonMoved(), steppedOutline(7, 40, 0), steppedOutline(12, 300, 2.62f)}) {
            SCOPED_TRACE(renderer.name + ", " + outline.name);
            const Frame frame = frameFor(outline, style);
            for (const float other : {0.0f, 0.5f}) {
                const auto placement = straddlePlacement(outline, frame, grid, other);
                ASSERT_TRUE(placement);
                EXPECT_EQ(placement->kind, PlacementKind::straddle);
                EXPECT_EQ(placement->straddled, grid);
                EXPECT_EQ(placement->straddleFrom, other);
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
    EXPECT_FALSE(straddlePlacement(duplicate, frame, gridOf("cairo"), 0));
    const Outline inPlace = referencePolygonInPlace();
    EXPECT_FALSE(straddlePlacement(inPlace, frameFor(inPlace, probeStyle(1, LineJoin::miter)),
                                   gridOf("cairo"), 0));
}

TEST(RoundingGrid, ARendererWhoseRoundingIsNotKnownGetsTheGridAndNoStraddles) {
    const Outline outline = steppedOutline(7, 40, 0);
    const Frame frame = frameFor(outline, probeStyle(2, LineJoin::miter));
    long impossible = 0;
    const std::vector<Placement> placements =
        placementsOf(outline, frame, std::nullopt, 2, 4, impossible);
    EXPECT_EQ(placements.size(), 2u * 2);
    for (const Placement& p : placements) EXPECT_EQ(p.kind, PlacementKind::grid);
    EXPECT_EQ(impossible, 0) << "a straddle not tried is none that failed";
    EXPECT_EQ(placementsOf(outline, frame, gridOf("cairo"), 2, 4, impossible).size(), 2u * 2 + 4);
}

}  // namespace
}  // namespace kit::probe
