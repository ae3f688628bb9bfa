#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/closing-probe/FixtureOutlines.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/ProbeRenderer.h"
#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {
namespace {

std::vector<std::string> outsideNames() {
    std::vector<std::string> names;
    for (const ProbeRenderer& renderer : probeRenderers()) {
        if (renderer.drawBatch) names.push_back(renderer.name);
    }
    return names;
}

// The pictures of one batch, in order.
std::vector<PixelImage> drawn(const std::string& name, std::span<const StrokeCase> cases) {
    std::vector<PixelImage> pictures;
    const PictureSink keep = [&pictures](PixelImage picture) -> Result<void> {
        pictures.push_back(std::move(picture));
        return {};
    };
    const Result<void> batch = findProbeRenderer(name)->drawBatch(cases, keep);
    EXPECT_TRUE(batch) << batch.error().message;
    return pictures;
}

// Each outside renderer on its own; the sweep's tests give each the fixtures whose answers
// are known. scripts/install-deps and the build install every one, so a skip here means this
// machine lacks one, and says which and how to install it.
class ExternalRendererTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        const Result<std::string> version = findProbeRenderer(GetParam())->version();
        if (!version) GTEST_SKIP() << version.error().message;
    }
};

// Where the ink of a picture lies on average, in pixels from the top left.
NSPoint inkCentre(const PixelImage& picture) {
    double x = 0, y = 0, ink = 0;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            const double level = picture.pixel(column, row) & 0xFF;
            x += level * column;
            y += level * row;
            ink += level;
        }
    }
    return {static_cast<float>(x / ink), static_cast<float>(y / ink)};
}

TEST_P(ExternalRendererTest, ItsPicturesAreWhiteInkOnBlackTheWayUpTheKitDrawsThem) {
    const Outline outline = spikePastFirstVertex(6);
    const StrokeStyle style = probeStyle(5, LineJoin::miter);
    const Frame frame = frameFor(outline, style);
    const PlacedOutline placed = place(outline, gridPlacement(outline, frame, {}));
    const StrokeCase stroke{frame.width, frame.height, style, &placed.clean};
    const std::vector<PixelImage> pictures = drawn(GetParam(), {&stroke, 1});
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

    // The outline and its spike lie off the frame's centre, so a picture upside down or
    // mirrored has its ink elsewhere than Cairo's.
    const Result<CasePictures> reference = drawCase(*findProbeRenderer("cairo"), outline, style,
                                                    frame, gridPlacement(outline, frame, {}));
    ASSERT_TRUE(reference);
    const NSPoint expected = inkCentre(reference->clean), found = inkCentre(pictures[0]);
    EXPECT_NEAR(found.x, expected.x, 0.5);
    EXPECT_NEAR(found.y, expected.y, 0.5);
}

INSTANTIATE_TEST_SUITE_P(EveryOne, ExternalRendererTest, ::testing::ValuesIn(outsideNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace kit::probe
