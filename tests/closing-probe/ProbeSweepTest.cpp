#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/closing-probe/FixtureOutlines.h"
#include "tests/support/RendererDisplay.h"
#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/CaseText.h"
#include "tools/closing-probe/CsvReport.h"
#include "tools/closing-probe/ProbeRenderer.h"
#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Report.h"
#include "tools/closing-probe/Summary.h"

namespace kit::probe {
namespace {

using test::required;

[[maybe_unused]] const ::testing::Environment* const display =
    ::testing::AddGlobalTestEnvironment(new test::RendererDisplay);

// Every renderer of the build, the X server's on the program's own display.
class ProbeSweep : public ::testing::Test {
  protected:
    // A few placements of `outline` at widths 1 and 5, on a grid of 2 x 2 and 2 straddles.
    static Sweep sweepOf(Outline outline) {
        return Sweep{{std::move(outline)}, {1, 5}, {LineJoin::miter}, 2, 2, {}};
    }

    // Every renderer that works here: those outside the kit that this machine lacks are
    // named by the skips of their own tests.
    static std::vector<std::string> usableNames() {
        std::vector<std::string> names;
        for (const ProbeRenderer& renderer : probeRenderers()) {
            if (usableHere(renderer)) names.push_back(renderer.name);
        }
        return names;
    }

    static std::vector<RendererResults> run(const Sweep& sweep) {
        return required(runSweep(sweep, usableNames(), 3, [](std::size_t, std::size_t) {}));
    }

    // The straddles a sweepOf() case gets per width: none for a renderer whose rounding is not
    // known.
    static long straddlesOf(const RendererResults& results) {
        return results.traits.rounding ? 2 : 0;
    }
};

TEST_F(ProbeSweep, AnExactDuplicateOfTheFirstVertexChangesNothingWithAnyRenderer) {
    const Sweep sweep = sweepOf(exactDuplicateOfFirstVertex());
    for (const RendererResults& results : run(sweep)) {
        SCOPED_TRACE(results.renderer);
        EXPECT_FALSE(results.version.empty() || results.version.starts_with("unknown"))
            << results.version;
        const RendererSummary summary = summarise(results, sweep, 3);
        // A segment of no length has no end in another cell, so it cannot straddle.
        EXPECT_EQ(results.impossibleStraddles, 2 * straddlesOf(results));
        EXPECT_EQ(summary.all.placements, 2 * 4);
        EXPECT_EQ(summary.all.differing, 0);
        EXPECT_EQ(summary.all.worstPixels, 0);
        for (const EffectTally& tally : summary.byEffect) EXPECT_EQ(tally.cases, 0);
        EXPECT_TRUE(summary.worst.empty()) << "no panel for a case that does not differ";
    }
}

TEST_F(ProbeSweep, ASpikePastTheFirstVertexDiffersVisiblyWithEveryRenderer) {
    const Sweep sweep = sweepOf(spikePastFirstVertex(6));
    for (const RendererResults& results : run(sweep)) {
        SCOPED_TRACE(results.renderer);
        const RendererSummary summary = summarise(results, sweep, 3);
        EXPECT_EQ(summary.all.placements, 2 * (4 + straddlesOf(results)));
        EXPECT_EQ(summary.all.differing, summary.all.placements);
        EXPECT_EQ(summary.all.visiblyDiffering, summary.all.placements);
        EXPECT_GE(summary.all.worstChange, 128);
        // At width 1 the X server may move the whole last side by a pixel, as much ink as the
        // spike; at 5 the spike is the most of what changes with every renderer.
        for (const CaseResult& c : results.cases) {
            if (c.width == 5) {
                EXPECT_EQ(c.effect, Effect::spike) << c.id;
            }
        }
        // One panel per width, the wider spike first.
        ASSERT_GE(summary.worst.size(), 2u);
        EXPECT_EQ(results.cases[summary.worst[0]].width, 5);
        EXPECT_EQ(results.cases[summary.worst[1]].width, 1);
    }
}

TEST_F(ProbeSweep, AStreakAcrossTheInsideIsInkFarFromTheCornerWithEveryRenderer) {
    // The centre is 20 pixels from the corner, beyond the reach of a join of widths 1 and 2.
    const Sweep sweep{{streakThroughTheCentre()}, {1, 2}, {LineJoin::miter}, 2, 2, {}};
    for (const RendererResults& results : run(sweep)) {
        SCOPED_TRACE(results.renderer);
        const RendererSummary summary = summarise(results, sweep, 3);
        EXPECT_EQ(summary.all.farOneSided, summary.all.placements);
        for (const CaseResult& c : results.cases) EXPECT_EQ(c.effect, Effect::streak) << c.id;
    }
}

// The renderers that round a path's points before they stroke it, at widths where they do:
// their traits' grids, found by measurement for those outside the kit, are checked here
// against what they draw. Skia and resvg round only the points of their hairlines.
struct PointRounding {
    const char* renderer;
    std::vector<float> widths;
};

TEST_F(ProbeSweep, RenderersThatRoundThePointsDifferOnlyWhereTheHairsEndsRoundApart) {
    const PointRounding cases[] = {
        {"cairo", {2, 10}},
        {"x11", {2, 10}},
        {"ghostscript", {2, 10}},
        {"poppler-cairo", {2, 10}},
        {"batik", {2, 10}},
        {"thorvg", {2, 10}},
        {"skia", {1}},
        {"resvg", {1}},
    };
    const std::vector<std::string> usable = usableNames();
    for (const PointRounding& rounding : cases) {
        if (std::find(usable.begin(), usable.end(), rounding.renderer) == usable.end()) continue;
        SCOPED_TRACE(rounding.renderer);
        const Sweep sweep{{referencePolygonMoved(), steppedOutline(12, 40, 2.62f)},
                          rounding.widths,
                          {LineJoin::miter},
                          4,
                          4,
                          {}};
        const RendererResults results =
            required(runSweep(sweep, {rounding.renderer}, 3, [](std::size_t, std::size_t) {
            })).front();
        long straddling = 0, differing = 0;
        for (const CaseResult& c : results.cases) {
            EXPECT_TRUE(c.hairStraddles || !c.difference.differs())
                << describeCase(sweep.outlines[c.outline], c);
            straddling += c.hairStraddles;
            differing += c.difference.differs();
        }
        // Most of the hairs that are made to straddle change the picture.
        EXPECT_GT(straddling, 0);
        EXPECT_GE(differing * 2, straddling);
    }
}

TEST_F(ProbeSweep, TheResultsAreTheSameInTheSameOrderWhateverTheThreads) {
    const Sweep sweep{
        {referencePolygonMoved(), steppedOutline(7, 15, 0.4f), spikePastFirstVertex(6)},
        {1, 5},
        {LineJoin::miter, LineJoin::round},
        2,
        2,
        {}};
    const auto none = [](std::size_t, std::size_t) {};
    const std::string one = csvOf(sweep, required(runSweep(sweep, usableNames(), 1, none)));
    EXPECT_EQ(csvOf(sweep, required(runSweep(sweep, usableNames(), 5, none))), one);
}

TEST_F(ProbeSweep, TheWorstCasesPanelsAreDrawnAgainByTheSameRendererAsPngPictures) {
    const Sweep sweep = sweepOf(spikePastFirstVertex(3));
    Report report;
    report.sweep = &sweep;
    report.results = run(sweep);
    ASSERT_TRUE(addSummariesAndPanels(report, 1));
    ASSERT_EQ(report.shown.size(), report.results.size());
    for (std::size_t r = 0; r < report.shown.size(); ++r) {
        SCOPED_TRACE(report.results[r].renderer);
        ASSERT_FALSE(report.shown[r].empty());
        const PanelPictures& pictures = report.shown[r].front().pictures;
        for (const std::string* png :
             {&pictures.withHair, &pictures.clean, &pictures.difference, &pictures.whole}) {
            EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
        }
        EXPECT_NE(pictures.withHair, pictures.clean);
    }
}

bool samePixels(const PixelImage& a, const PixelImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

// The panels and the comparison with the exact pictures draw their cases again, a batch per
// renderer: each case of a batch, in frames of different sizes and in different styles, must
// get the very pictures it gets drawn alone, in its own order. Each case's hair shows, so
// that pictures that changed places would not pass.
TEST_F(ProbeSweep, CasesDrawnAgainInOneBatchGetThePicturesEachGetsAlone) {
    const Outline spike = spikePastFirstVertex(6), streak = streakThroughTheCentre();
    std::vector<CaseDrawing> cases;
    for (const auto& [outline, width, join] : {std::tuple{&spike, 5.0f, LineJoin::miter},
                                               {&streak, 20.0f, LineJoin::round},
                                               {&spike, 1.0f, LineJoin::bevel}}) {
        const StrokeStyle style = probeStyle(width, join);
        const Frame frame = frameFor(*outline, style);
        cases.push_back({outline, style, frame, gridPlacement(*outline, frame, {0.25f, 0.5f})});
    }
    for (const std::string& name : usableNames()) {
        SCOPED_TRACE(name);
        const ProbeRenderer& renderer = *findProbeRenderer(name);
        std::vector<std::size_t> order;
        const Result<void> batch =
            drawCases(renderer, cases, [&](std::size_t k, CasePictures drawn) -> Result<void> {
                order.push_back(k);
                const CaseDrawing& c = cases[k];
                const CasePictures alone =
                    required(drawCase(renderer, *c.outline, c.style, c.frame, c.placement));
                EXPECT_TRUE(samePixels(drawn.withHair, alone.withHair)) << "case " << k;
                EXPECT_TRUE(samePixels(drawn.clean, alone.clean)) << "case " << k;
                EXPECT_FALSE(samePixels(drawn.withHair, drawn.clean)) << "case " << k;
                return {};
            });
        ASSERT_TRUE(batch) << batch.error().message;
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
    }
}

// A renderer outside the process whose program hands back `pictures` black pictures of the
// first case's size, whatever it is asked, and counts its runs.
ProbeRenderer programDrawing(std::size_t pictures, int& runs) {
    ProbeRenderer renderer{"program", {}, {}, nullptr, {}, {}, {}};
    renderer.drawBatch = [pictures, &runs](std::span<const StrokeCase> cases,
                                           const PictureSink& sink) -> Result<void> {
        ++runs;
        for (std::size_t k = 0; k < pictures; ++k) {
            if (auto taken = sink(required(PixelImage::make(cases[0].width, cases[0].height)));
                !taken) {
                return taken;
            }
        }
        return {};
    };
    return renderer;
}

TEST(DrawCases, NoProgramRunsForNoCasesAndOneThatDrawsOtherThanTwoPicturesACaseFails) {
    const Outline outline = spikePastFirstVertex(6);
    const StrokeStyle style = probeStyle(5, LineJoin::miter);
    const Frame frame = frameFor(outline, style);
    const CaseDrawing one{&outline, style, frame, gridPlacement(outline, frame, {})};
    const auto keep = [](std::size_t, CasePictures) { return Result<void>{}; };
    // Ghostscript answers a document of no pages with a message, not a picture.
    int runs = 0;
    EXPECT_TRUE(drawCases(programDrawing(0, runs), {}, keep));
    EXPECT_EQ(runs, 0);
    for (const auto& [pictures, message] : {std::pair{std::size_t{1}, "drew 0 cases of 1"},
                                            {std::size_t{3}, "drew more pictures than cases"}}) {
        SCOPED_TRACE(pictures);
        const Result<void> drawn = drawCases(programDrawing(pictures, runs), {&one, 1}, keep);
        ASSERT_FALSE(drawn);
        EXPECT_NE(drawn.error().message.find(message), std::string::npos) << drawn.error().message;
    }
    EXPECT_EQ(runs, 2);
}

// Whether every pixel on the picture's outermost rows and columns is black.
bool outerRingIsBlack(const PixelImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const bool edgeRow = y == 0 || y == picture.height() - 1;
        for (int x = 0; x < picture.width(); ++x) {
            const bool edge = edgeRow || x == 0 || x == picture.width() - 1;
            if (edge && (picture.pixel(x, y) & 0xFFFFFFu) != 0) return false;
        }
    }
    return true;
}

// The frame is sized from the drawing layer's reach; here each renderer, in process or
// outside it, draws into it, and none may reach its edge: the widest strokes and the
// sharpest joins the sweep draws, at the offsets farthest from the frame's origin.
TEST(OutlineFrame, HoldsWhatEveryRendererDrawsWithItsOuterRingBlack) {
    struct Stroked {
        std::string id;
        Frame frame;
        StrokeStyle style;
        PlacedOutline placed;
    };
    std::vector<Stroked> cases;
    // By style first, so that each renderer is made once a style.
    for (const float width : {1.0f, 20.0f}) {
        for (const LineJoin join : {LineJoin::miter, LineJoin::round, LineJoin::bevel}) {
            const StrokeStyle style = probeStyle(width, join);
            for (const Outline& outline : {referencePolygonMoved(), steppedOutline(6, 15, 4.5f),
                                           steppedOutline(12, 300, 2.62f)}) {
                const Frame frame = frameFor(outline, style);
                for (const NSPoint offset : {NSPoint{0, 0}, NSPoint{0.75f, 0.75f}}) {
                    const Placement placement = gridPlacement(outline, frame, offset);
                    cases.push_back({caseIdOf(outline, width, join, placement), frame, style,
                                     place(outline, placement)});
                }
            }
        }
    }
    for (const ProbeRenderer& renderer : probeRenderers()) {
        if (!usableHere(renderer)) continue;
        SCOPED_TRACE(renderer.name);
        std::vector<StrokeCase> strokes;
        for (const Stroked& c : cases) {
            for (const NSBezierPath* path : {&c.placed.hair, &c.placed.clean}) {
                strokes.push_back({c.frame.width, c.frame.height, c.style, path});
            }
        }
        std::size_t drawn = 0;
        const auto check = [&](const PixelImage& picture) {
            EXPECT_TRUE(outerRingIsBlack(picture)) << cases[drawn / 2].id;
            ++drawn;
        };
        if (renderer.drawBatch) {
            const Result<void> batch =
                renderer.drawBatch(strokes, [&check](PixelImage picture) -> Result<void> {
                    check(picture);
                    return {};
                });
            ASSERT_TRUE(batch) << batch.error().message;
        } else {
            std::unique_ptr<Renderer> made;
            StrokeStyle madeFor = platformStrokeStyle;
            for (const StrokeCase& stroke : strokes) {
                if (!made || !(stroke.style == madeFor)) {
                    made = required(renderer.make(stroke.style));
                    madeFor = stroke.style;
                }
                PixelImage picture = required(PixelImage::make(stroke.width, stroke.height));
                const PixelRect whole{0, 0, stroke.width, stroke.height};
                const Result<void> painted =
                    made->paint(picture, {&whole, 1}, [&stroke](DrawingBackend& backend) {
                        backend.stroke(*stroke.path, NSColor::colorWithCalibratedRed(1, 1, 1, 1));
                    });
                ASSERT_TRUE(painted) << painted.error().message;
                check(picture);
            }
        }
        EXPECT_EQ(drawn, strokes.size());
    }
}

}  // namespace
}  // namespace kit::probe
