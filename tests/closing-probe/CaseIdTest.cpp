#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include "tests/closing-probe/FixtureOutlines.h"
#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/Straddle.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {
namespace {

using test::errorMessage;
using test::required;

constexpr RoundingGrid cairoGrid{1.0 / 256, true};
constexpr RoundingGrid xGrid{1, false};

struct IdCase {
    std::string id;
    Outline outline;
    float width;
    LineJoin join;
    // A grid offset, or for a straddle the offset it is made from.
    NSPoint offset;
    std::optional<RoundingGrid> straddled;
};

void PrintTo(const IdCase& c, std::ostream* out) {
    *out << c.id;
}

class CaseIdRoundTrip : public ::testing::TestWithParam<IdCase> {};

// The id names the case, and the case read back from it is drawn at the very same place.
TEST_P(CaseIdRoundTrip, TheIdNamesTheCaseAndReadsBackToTheSamePlacement) {
    const IdCase& c = GetParam();
    const Frame frame = frameFor(c.outline, probeStyle(c.width, c.join));
    const Placement placement = c.straddled
                                    ? *straddlePlacement(c.outline, frame, *c.straddled, c.offset.x)
                                    : gridPlacement(c.outline, frame, c.offset);
    EXPECT_EQ(caseIdOf(c.outline, c.width, c.join, placement), c.id);

    const CaseRecipe recipe = required(parseCaseId(c.id));
    EXPECT_EQ(recipe.outline.hair, c.outline.hair);
    EXPECT_EQ(recipe.outline.clean, c.outline.clean);
    EXPECT_EQ(recipe.outline.turn, c.outline.turn);
    EXPECT_EQ(recipe.width, c.width);
    EXPECT_EQ(recipe.join, c.join);
    const Placement again =
        required(placementOf(recipe, frameFor(recipe.outline, probeStyle(recipe.width, recipe.join))));
    EXPECT_EQ(again.kind, placement.kind);
    EXPECT_EQ(again.translationX, placement.translationX);
    EXPECT_EQ(again.translationY, placement.translationY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseIdRoundTrip,
    ::testing::Values(
        IdCase{"reference-w1m", referencePolygonInPlace(), 1, LineJoin::miter, {}, {}},
        IdCase{"moved-w2.5r-g0.25_0.75",
               referencePolygonMoved(),
               2.5f,
               LineJoin::round,
               {0.25f, 0.75f},
               {}},
        IdCase{"7s40t2.62-w20m-g0_0.5",
               steppedOutline(7, 40, 2.62f),
               20,
               LineJoin::miter,
               {0, 0.5f},
               {}},
        IdCase{"12s15t-0.4-w5b-g0.125_0",
               steppedOutline(12, 15, -0.4f),
               5,
               LineJoin::bevel,
               {0.125f, 0},
               {}},
        IdCase{"6s300t4.5-w10m-s256n0.25",
               steppedOutline(6, 300, 4.5f),
               10,
               LineJoin::miter,
               {0.25f, 0},
               cairoGrid},
        IdCase{"moved-w2m-s1f0.5", referencePolygonMoved(), 2, LineJoin::miter, {0.5f, 0}, xGrid}),
    [](const ::testing::TestParamInfo<IdCase>& info) {
        std::string name;
        for (const char ch : info.param.id)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(CaseId, AnIdThatNamesNoCaseFailsInOneLineThatSaysWhy) {
    const struct {
        const char* id;
        const char* reason;
    } cases[] = {
        {"", "expected \"-w\" and the stroke"},
        {"circle-w1m", "expected reference, moved or SIDESsSIZEtTURN"},
        {"5s40t0-w1m-g0_0", "an outline of 5 sides gets no extra vertex"},
        {"7s0t0-w1m-g0_0", "the size is out of range"},
        {"7s40t0-w0m-g0_0", "the width is out of range"},
        {"7s40t0-w1x-g0_0", "expected the width after 'w'"},
        {"7s40t0-w1", "expected m, r or b for the join"},
        {"7s40t0-w1m", "a moved outline's id needs its placement"},
        {"reference-w1m-g0_0", "the reference polygon in place takes no placement"},
        {"7s40t0-w1m-q0_0", "expected a placement: g for the grid, s for a straddle"},
        {"7s40t0-w1m-g0.5", "expected '_' between the offsets"},
        {"7s40t0-w1m-g0_0x", "expected the y offset"},
        {"7s40t0-w1m-s256", "expected n or f after the lines per pixel"},
        {"7s40t0-w1m-s0.5n0", "a grid has at least one line per pixel"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(parseCaseId(c.id)),
                  "no case \"" + std::string(c.id) + "\": " + c.reason);
    }
}

TEST(CaseId, AStraddleThatCannotBeMadeFailsWhereItIsPlaced) {
    CaseRecipe recipe = required(parseCaseId("7s40t0-w1m-s256n0"));
    // The same outline with a hair of no length: there is nothing to put across a line.
    recipe.outline = exactDuplicateOfFirstVertex();
    EXPECT_NE(
        errorMessage(placementOf(recipe, frameFor(recipe.outline, probeStyle(1, LineJoin::miter))))
            .find("the straddle cannot be made"),
        std::string::npos);
}

}  // namespace
}  // namespace kit::probe
