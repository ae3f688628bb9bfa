// A pass clipped to rectangles paints, inside them, exactly the pixels of the whole redraw,
// and leaves every other pixel as it was: the saver host redraws only what changed and
// relies on both, with every renderer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/GraphicsContext.h"
#include "drawing/NSColor.h"
#include "drawing/PixelImage.h"
#include "drawing/RendererFactory.h"
#include "polygons/ReferencePolygon.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

constexpr int width = 240, height = 180;
constexpr std::uint32_t untouched = 0x123456;

// A fixed crowd of what the kit draws: the reference polygon, and seven-sided shapes with
// their hair-long closing segment, stroked and filled in translucent colours, some reaching
// past the image's edges. A small generator of its own keeps it the same in every run.
void drawCrowd() {
    std::uint32_t state = 12345;
    const auto next = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    NSColor::blackColor().set();
    NSBezierPath::fillRect(NSMakeRect(0, 0, width, height));
    NSColor::cyanColor().set();
    reference_polygon::path().stroke();
    for (int shape = 0; shape < 40; ++shape) {
        NSColor::colorWithCalibratedRed(next(0, 1), next(0, 1), next(0, 1), next(0.5f, 1)).set();
        const NSPoint centre{next(-20, width + 20), next(-20, height + 20)};
        NSBezierPath path = NSBezierPath::bezierPath();
        NSPoint first{};
        for (int corner = 0; corner < 7; ++corner) {
            const NSPoint p{centre.x + next(-35, 35), centre.y + next(-35, 35)};
            if (corner == 0) {
                first = p;
                path.moveToPoint(p);
            } else {
                path.lineToPoint(p);
            }
        }
        path.lineToPoint({std::nextafter(first.x, 1e9f), first.y});
        path.closePath();
        shape % 3 == 0 ? path.fill() : path.stroke();
    }
}

class ClippedPass : public testing::TestWithParam<std::string> {};

TEST_P(ClippedPass, PaintsTheWholeRedrawsPixelsInsideItsClipAndNothingElse) {
    const std::unique_ptr<Renderer> made = required(RendererFactory::make(GetParam()));
    Renderer& renderer = *made;
    const auto pass = [](DrawingBackend& backend) {
        GraphicsContext context(backend);
        drawCrowd();
    };

    PixelImage whole = required(PixelImage::make(width, height));
    const PixelRect all{0, 0, width, height};
    ASSERT_TRUE(renderer.paint(whole, {&all, 1}, pass));

    // Rectangles apart from one another: a block, a column, a row, a single pixel, and one
    // reaching past the right edge (which is cut to it); first in the middle rows only, then
    // reaching the top and bottom rows.
    const std::vector<std::vector<PixelRect>> clips{
        {{20, 30, 57, 41}, {100, 25, 3, 110}, {0, 140, 90, 1}, {150, 20, 1, 1}, {200, 90, 80, 50}},
        {{100, 0, 3, height}, {0, height - 1, 90, 1}, {10, 0, 40, 12}, {130, 60, 60, 60}},
    };
    for (const std::vector<PixelRect>& clip : clips) {
        SCOPED_TRACE("clip of " + std::to_string(clip.size()) + " rectangles from (" +
                     std::to_string(clip.front().x) + ", " + std::to_string(clip.front().y) + ")");
        PixelImage part = required(PixelImage::make(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) part.row(y)[x] = untouched;
        }
        ASSERT_TRUE(renderer.paint(part, clip, pass));

        int painted = 0, wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bool inside = false;
                for (const PixelRect& r : clip) {
                    inside =
                        inside || (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
                }
                const std::uint32_t expected = inside ? whole.pixel(x, y) : untouched;
                if (inside && expected != 0) ++painted;
                if (part.pixel(x, y) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " inside" : " outside")
                                  << " the clip: " << std::hex << part.pixel(x, y) << " for "
                                  << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // The fixture means something only if the clip holds much of the crowd's ink.
        EXPECT_GT(painted, 300);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, ClippedPass, testing::ValuesIn(RendererFactory::names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace

}  // namespace kit::test
