#include <gtest/gtest.h>

#include <functional>

#include "drawing/GraphicsContext.h"
#include "drawing/NSColor.h"
#include "drawing/PixelImage.h"
#include "drawing/cairo/CairoRenderer.h"
#include "polygons/ReferencePolygon.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

constexpr int width = 400, height = 420;

/// The image after one pass of `draw` over the whole of it.
PixelImage paint(int w, int h, const std::function<void()>& draw) {
    PixelImage image = required(PixelImage::make(w, h));
    const PixelRect whole{0, 0, w, h};
    CairoRenderer renderer(platformStrokeStyle);
    const Result<void> painted = renderer.paint(image, {&whole, 1}, [&](DrawingBackend& backend) {
        GraphicsContext context(backend);
        draw();
    });
    EXPECT_TRUE(painted) << painted.error().message;
    return image;
}

PixelImage drawReferencePolygon() {
    return paint(width, height, [] {
        NSColor::cyanColor().set();
        reference_polygon::path().stroke();
    });
}

// The pixel's centre in the view's y-up coordinates.
NSPoint centreOf(int column, int row) {
    return {column + 0.5f, height - row - 0.5f};
}

TEST(CairoBackend, StrokesTheReferencePolygonInCyanInsideItsBox) {
    const PixelImage image = drawReferencePolygon();
    // The polygon's box, y up, grown by two pixels for the line's width and antialiasing.
    const NSRect box = NSInsetRect(
        NSMakeRect(96.96154f, 225.44373f, 224.78477f - 96.96154f, 356.50464f - 225.44373f), -2, -2);
    int cyan = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint32_t p = image.pixel(column, row);
            if (p == 0) continue;
            ++cyan;
            SCOPED_TRACE("pixel " + std::to_string(column) + "," + std::to_string(row));
            const unsigned red = p >> 16, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            EXPECT_EQ(red, 0u);
            EXPECT_EQ(green, blue) << "not a shade of cyan";
            const NSPoint c = centreOf(column, row);
            EXPECT_TRUE(c.x > NSMinX(box) && c.x < NSMaxX(box) && c.y > NSMinY(box) &&
                        c.y < NSMaxY(box));
        }
    }
    // The outline is some 440 units long; a 1-unit line covers at least that many pixels.
    EXPECT_GT(cyan, 440);
}

TEST(CairoBackend, MapsYUpOntoTheImage) {
    const PixelImage image = paint(100, 100, [] {
        NSColor::cyanColor().set();
        NSBezierPath::fillRect(NSMakeRect(0, 0, 10, 10));  // lower left in view coordinates
    });
    EXPECT_EQ(image.pixel(5, 95), 0x00FFFFu);
    EXPECT_EQ(image.pixel(5, 5), 0u);
}

}  // namespace

}  // namespace kit::test
