#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/closing-probe/FixtureOutlines.h"
#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/PixelDifference.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/Sweep.h"
#include "tools/closing-probe/external/ExternalRenderers.h"

namespace kit::probe {
namespace {

using test::required;

const ExternalRenderer& rendererNamed(const std::string& name) {
    for (const ExternalRenderer& renderer : externalRenderers()) {
        if (renderer.name == name) return renderer;
    }
    throw std::invalid_argument("no renderer " + name);
}

std::vector<std::string> externalNames() {
    std::vector<std::string> names;
    for (const ExternalRenderer& renderer : externalRenderers()) names.push_back(renderer.name);
    return names;
}

// Each outside renderer, on fixtures whose answer is known. scripts/install-deps and the build
// install every one, so a skip here means this machine lacks one, and says which and how.
class ExternalRendererTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        const Result<std::string> version = rendererNamed(GetParam()).version();
        if (!version) GTEST_SKIP() << version.error().message;
    }

    // The outline at two placements and two widths, each case drawn with and without its
    // hair in one batch, and how each pair differs.
    static std::vector<PixelDifference> differences(const Outline& outline) {
        std::vector<PlacedOutline> placed;
        std::vector<StrokeStyle> styles;
        std::vector<Frame> frames;
        for (const float width : {1.0f, 5.0f}) {
            const StrokeStyle style = probeStyle(width, LineJoin::miter);
            const Frame frame = frameFor(outline, style);
            for (const NSPoint offset : {NSPoint{0, 0}, NSPoint{0.25f, 0.5f}}) {
                placed.push_back(place(outline, gridPlacement(outline, frame, offset)));
                styles.push_back(style);
                frames.push_back(frame);
            }
        }
        std::vector<StrokeCase> cases;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (const NSBezierPath* path : {&placed[i].hair, &placed[i].clean}) {
                cases.push_back({frames[i].width, frames[i].height, styles[i], path});
            }
        }
        const std::vector<PixelImage> pictures = required(rendererNamed(GetParam()).draw(cases));
        EXPECT_EQ(pictures.size(), cases.size());
        std::vector<PixelDifference> found;
        for (std::size_t i = 0; i < placed.size() && 2 * i + 1 < pictures.size(); ++i) {
            EXPECT_EQ(pictures[2 * i].width(), frames[i].width);
            EXPECT_EQ(pictures[2 * i].height(), frames[i].height);
            found.push_back(compare(pictures[2 * i], pictures[2 * i + 1], placed[i].corner,
                                    joinReach(styles[i])));
        }
        return found;
    }
};

TEST_P(ExternalRendererTest, AnExactDuplicateOfTheFirstVertexChangesNothing) {
    for (const PixelDifference& difference : differences(exactDuplicateOfFirstVertex())) {
        EXPECT_EQ(difference.differing, 0);
    }
}

TEST_P(ExternalRendererTest, ASpikePastTheFirstVertexDiffersVisibly) {
    const std::vector<PixelDifference> found = differences(spikePastFirstVertex(6));
    ASSERT_FALSE(found.empty());
    for (const PixelDifference& difference : found) {
        EXPECT_GT(difference.visible, 0);
        EXPECT_GE(difference.largestChange, 128);
    }
}

TEST_P(ExternalRendererTest, ItsPicturesAreInk) {
    // Against a renderer that draws nothing, or the page's own colour: a spike's pair differs,
    // so both cannot be all black, and white ink on black keeps every pixel grey.
    const Outline outline = spikePastFirstVertex(6);
    const StrokeStyle style = probeStyle(5, LineJoin::miter);
    const Frame frame = frameFor(outline, style);
    const PlacedOutline placed = place(outline, gridPlacement(outline, frame, {}));
    const StrokeCase stroke{frame.width, frame.height, style, &placed.clean};
    const std::vector<PixelImage> pictures = required(rendererNamed(GetParam()).draw({&stroke, 1}));
    ASSERT_EQ(pictures.size(), 1u);
    long inked = 0;
    for (int y = 0; y < pictures[0].height(); ++y) {
        for (int x = 0; x < pictures[0].width(); ++x) {
            const std::uint32_t pixel = pictures[0].pixel(x, y);
            ASSERT_EQ(pixel, (pixel & 0xFF) * 0x010101u) << "at " << x << ", " << y;
            inked += (pixel & 0xFF) == 0xFF;
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(pictures[0].pixel(0, 0), 0u) << "the corner of the page stays black";
}

INSTANTIATE_TEST_SUITE_P(EveryOne, ExternalRendererTest, ::testing::ValuesIn(externalNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace kit::probe
