// Every renderer of the build against the drawing contract: the same small pictures, each
// built so that the plausible wrong choices (a bevelled or rounded corner, a square cap, the
// wrong miter limit, even-odd filling, a missing flip, a clip that leaks, swapped channels)
// give a different answer. A renderer joins by being listed in RendererFactory.
//
// Renderers anti-alias differently, and some not at all, so the pictures are read only where
// every correct renderer agrees: pixels that lie wholly inside or wholly outside what is drawn,
// a pixel or more away from its edges (room too for a renderer that rounds its coordinates to
// whole pixels), and sums of ink across a line rather than single partly covered pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "drawing/PixelImage.h"
#include "drawing/Renderer.h"
#include "drawing/RendererFactory.h"
#include "drawing/StrokeStyle.h"
#include "polygons/ReferencePolygon.h"
#include "tests/support/RendererDisplay.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

using Draw = std::function<void(DrawingBackend&)>;

const NSColor white = NSColor::colorWithCalibratedRed(1, 1, 1, 1);

[[maybe_unused]] const ::testing::Environment* const display =
    ::testing::AddGlobalTestEnvironment(new RendererDisplay);

/// The platform's style with a wider line: corners and ends then cover whole pixels, so a
/// renderer without anti-aliasing shows them as clearly as one with it. Everything but the
/// width comes from the platform's style.
StrokeStyle wide() {
    StrokeStyle style = platformStrokeStyle;
    style.width = 12;
    return style;
}

NSBezierPath polyline(std::initializer_list<NSPoint> points, bool closed = false) {
    NSBezierPath path = NSBezierPath::bezierPath();
    for (const NSPoint& point : points) {
        if (path.elementCount() == 0) {
            path.moveToPoint(point);
        } else {
            path.lineToPoint(point);
        }
    }
    if (closed) path.closePath();
    return path;
}

/// An axis-parallel square as a closed subpath of `path`, counter-clockwise (y up) or not.
void addSquare(NSBezierPath& path, float x0, float y0, float x1, float y1, bool counterClockwise) {
    path.moveToPoint({x0, y0});
    if (counterClockwise) {
        path.lineToPoint({x1, y0});
        path.lineToPoint({x1, y1});
        path.lineToPoint({x0, y1});
    } else {
        path.lineToPoint({x0, y1});
        path.lineToPoint({x1, y1});
        path.lineToPoint({x1, y0});
    }
    path.closePath();
}

/// Two segments meeting at (20, 20) at `degrees`, opening to the right, so that a miter at
/// their corner points left along y = 20; each 70 long.
NSBezierPath corner(double degrees) {
    const double half = degrees / 2 * std::numbers::pi / 180;
    const auto x = static_cast<float>(20 + 70 * std::cos(half));
    const auto dy = static_cast<float>(70 * std::sin(half));
    return polyline({{x, 20 + dy}, {20, 20}, {x, 20 - dy}});
}

/// The image after one pass of `draw`, clipped to `clip` (the whole image if none is given).
PixelImage paintPass(Renderer& renderer, PixelImage image, const Draw& draw,
                     std::optional<std::vector<PixelRect>> clip = std::nullopt) {
    if (!clip) clip = {{0, 0, image.width(), image.height()}};
    const Result<void> painted = renderer.paint(image, *clip, draw);
    EXPECT_TRUE(painted) << errorMessage(painted);
    return image;
}

/// The pixel under a point given in the view's y-up coordinates.
std::uint32_t pixelAt(const PixelImage& image, NSPoint point) {
    return image.pixel(static_cast<int>(std::floor(point.x)),
                       image.height() - 1 - static_cast<int>(std::floor(point.y)));
}

int channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

/// The pixels around a point, as two hex digits of green each, for failure messages.
std::string neighbourhood(const PixelImage& image, NSPoint point) {
    const int column = static_cast<int>(std::floor(point.x));
    const int row = image.height() - 1 - static_cast<int>(std::floor(point.y));
    std::ostringstream out;
    out << "green around it, rows from the top:\n";
    for (int y = std::max(0, row - 4); y <= std::min(image.height() - 1, row + 4); ++y) {
        for (int x = std::max(0, column - 6); x <= std::min(image.width() - 1, column + 6); ++x) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02x%c", channel(image.pixel(x, y), 8),
                          x == column && y == row ? '<' : ' ');
            out << digits;
        }
        out << '\n';
    }
    return out.str();
}

class RendererConformance : public ::testing::TestWithParam<std::string> {
  protected:
    /// The renderer under test, stroking in `style`.
    std::unique_ptr<Renderer> renderer(const StrokeStyle& style = platformStrokeStyle) const {
        return required(RendererFactory::make(GetParam(), style));
    }
};

/// Whether a pixel is white (wholly covered), black (not covered at all) for the probes,
/// with room for a renderer's rounding either way.
enum class Ink { full, none };

struct Probe {
    NSPoint at;  ///< a pixel's centre, y up
    Ink ink;
    const char* why;
};

struct Picture {
    const char* name;
    int width, height;
    StrokeStyle style;
    Draw draw;
    std::vector<Probe> probes;
};

TEST_P(RendererConformance, StrokesAndFillsAsThePlatformDoes) {
    const std::vector<Picture> pictures = {
        {"a right angle has a square miter corner, neither bevelled nor rounded",
         40,
         40,
         wide(),
         [](DrawingBackend& b) {
             b.stroke(polyline({{4, 20}, {20, 20}, {20, 4}}), white);
         },
         {{{14.5f, 20.5f}, Ink::full, "on the line"},
          {{24.5f, 24.5f}, Ink::full, "in the miter's corner, past a bevel or a round join"},
          {{20.5f, 27.5f}, Ink::none, "above the corner"},
          {{27.5f, 20.5f}, Ink::none, "right of the corner"},
          {{10.5f, 10.5f}, Ink::none, "inside the turn"}}},
        {"a line ends flat at its end point, with no square or round cap",
         40,
         30,
         wide(),
         [](DrawingBackend& b) {
             b.stroke(polyline({{6, 15}, {30, 15}}), white);
         },
         {{{27.5f, 15.5f}, Ink::full, "before the end"},
          {{31.5f, 15.5f}, Ink::none, "past the end, where a cap would reach to 36"},
          {{31.5f, 19.5f}, Ink::none, "past the end's corner"},
          {{4.5f, 15.5f}, Ink::none, "before the start"}}},
        {"a 12 degree corner keeps its miter: 1 / sin 6 degrees = 9.57 is within the limit",
         100,
         40,
         wide(),
         [](DrawingBackend& b) { b.stroke(corner(12), white); },
         {{{40.5f, 20.5f}, Ink::full, "between the segments"},
          {{10.5f, 20.5f}, Ink::full, "in the miter, 10 past the corner"},
          {{10.5f, 28.5f}, Ink::none, "beside the miter"}}},
        {"a 10.5 degree corner is bevelled: 1 / sin 5.25 degrees = 10.9 is past the limit",
         100,
         40,
         wide(),
         [](DrawingBackend& b) { b.stroke(corner(10.5), white); },
         {{{40.5f, 20.5f}, Ink::full, "between the segments"},
          {{16.5f, 20.5f}, Ink::none, "just past the bevel"},
          {{10.5f, 20.5f}, Ink::none, "where a miter would reach"}}},
        {"a closed path joins its last segment to its first, with a miter at the start",
         40,
         40,
         wide(),
         [](DrawingBackend& b) {
             b.stroke(polyline({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true), white);
         },
         {{{5.5f, 5.5f}, Ink::full, "the start's outer corner, not two butt ends"},
          {{34.5f, 34.5f}, Ink::full, "another outer corner"},
          {{20.5f, 20.5f}, Ink::none, "the middle"}}},
        {"overlapping subpaths wound the same way fill under the non-zero rule",
         40,
         40,
         platformStrokeStyle,
         [](DrawingBackend& b) {
             NSBezierPath path = NSBezierPath::bezierPath();
             addSquare(path, 4, 4, 36, 36, true);
             addSquare(path, 12, 12, 28, 28, true);
             b.fill(path, white);
         },
         {{{20.5f, 20.5f}, Ink::full, "wound twice: filled, where even-odd leaves a hole"},
          {{8.5f, 8.5f}, Ink::full, "wound once"},
          {{38.5f, 20.5f}, Ink::none, "outside"}}},
        {"a subpath wound the other way is a hole",
         40,
         40,
         platformStrokeStyle,
         [](DrawingBackend& b) {
             NSBezierPath path = NSBezierPath::bezierPath();
             addSquare(path, 4, 4, 36, 36, true);
             addSquare(path, 12, 12, 28, 28, false);
             b.fill(path, white);
         },
         {{{20.5f, 20.5f}, Ink::none, "wound once each way"},
          {{8.5f, 8.5f}, Ink::full, "wound once"}}},
        {"the view's lower left is the image's lower left",
         40,
         30,
         platformStrokeStyle,
         [](DrawingBackend& b) { b.fillRect(NSMakeRect(0, 0, 10, 10), white); },
         {{{5.5f, 5.5f}, Ink::full, "in the rectangle"},
          {{5.5f, 24.5f}, Ink::none, "where rows counted from the top would put it"},
          {{15.5f, 5.5f}, Ink::none, "right of it"}}},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const PixelImage image =
            paintPass(*renderer(picture.style),
                      required(PixelImage::make(picture.width, picture.height)), picture.draw);
        for (const Probe& probe : picture.probes) {
            const std::uint32_t p = pixelAt(image, probe.at);
            const int darkest = std::min({channel(p, 16), channel(p, 8), channel(p, 0)});
            const int lightest = std::max({channel(p, 16), channel(p, 8), channel(p, 0)});
            const bool met = probe.ink == Ink::full ? darkest >= 192 : lightest <= 63;
            EXPECT_TRUE(met) << (probe.ink == Ink::full ? "not inked " : "inked ") << probe.why
                             << " at (" << probe.at.x << ", " << probe.at.y << "): 0x" << std::hex
                             << p << std::dec << "\n"
                             << neighbourhood(image, probe.at);
        }
    }
}

TEST_P(RendererConformance, AWidthOneLineCoversOnePixelAcross) {
    struct Line {
        const char* name;
        NSPoint from, to;
        bool horizontal;
        float across;  ///< the row's or column's centre line, where the ink is summed
    };
    const Line lines[] = {
        {"horizontal, centred on a row", {2, 10.5f}, {38, 10.5f}, true, 19.5f},
        {"horizontal, along a pixel edge", {2, 20}, {38, 20}, true, 19.5f},
        {"vertical, centred on a column", {10.5f, 2}, {10.5f, 28}, false, 15.5f},
        {"vertical, along a pixel edge", {20, 2}, {20, 28}, false, 15.5f},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const PixelImage image =
            paintPass(*renderer(), required(PixelImage::make(40, 30)), [&](DrawingBackend& b) {
                b.stroke(polyline({line.from, line.to}), white);
            });
        // The ink across the line, in pixels' worth, and how far from the line it lies.
        double ink = 0;
        double farthest = 0;
        const int count = line.horizontal ? image.height() : image.width();
        for (int i = 0; i < count; ++i) {
            const NSPoint at =
                line.horizontal ? NSPoint{line.across, i + 0.5f} : NSPoint{i + 0.5f, line.across};
            const double level = channel(pixelAt(image, at), 8) / 255.0;
            if (level == 0) continue;
            ink += level;
            const float along = line.horizontal ? line.from.y : line.from.x;
            farthest = std::max(farthest, std::abs(i + 0.5 - along));
        }
        EXPECT_NEAR(ink, 1.0, 0.2) << "the line's width in pixels";
        EXPECT_LE(farthest, 1.0) << "ink that far from the line";
    }
}

TEST_P(RendererConformance, PaintsOnlyInsideItsClipAndNothingOfAPassLeaksIntoTheNext) {
    const auto renderer = this->renderer();
    PixelImage image = required(PixelImage::make(40, 30));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) image.row(y)[x] = 0x123456;
    }
    const auto fillAll = [](NSColor colour) {
        return [colour](DrawingBackend& b) { b.fillRect(NSMakeRect(0, 0, 40, 30), colour); };
    };
    // Rows from the top; the second rectangle reaches past the image's right and bottom edges.
    const std::vector<PixelRect> clip = {{2, 3, 10, 8}, {20, 10, 30, 30}};
    image = paintPass(*renderer, std::move(image), fillAll(white), clip);
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = (x >= 2 && x < 12 && y >= 3 && y < 11) || (x >= 20 && y >= 10);
            const std::uint32_t expected = inside ? 0xFFFFFF : 0x123456;
            if (image.pixel(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is 0x" << std::hex
                              << image.pixel(x, y) << ", not 0x" << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels painted outside the clip or left unpainted inside it";

    const NSColor red = NSColor::colorWithCalibratedRed(1, 0, 0, 1);
    image = paintPass(*renderer, std::move(image), fillAll(red));
    EXPECT_EQ(image.pixel(0, 0), 0xFF0000u) << "the first pass's clip stayed";
    EXPECT_EQ(image.pixel(39, 29), 0xFF0000u);
    image = paintPass(*renderer, std::move(image), fillAll(white), {{PixelRect{}}});
    EXPECT_EQ(image.pixel(20, 15), 0xFF0000u) << "an empty rectangle lets nothing through";
    image = paintPass(*renderer, std::move(image), fillAll(white), std::vector<PixelRect>{});
    EXPECT_EQ(image.pixel(20, 15), 0xFF0000u) << "nor does a clip of no rectangles";
}

// The X server's core protocol has no alpha: it paints every colour opaque, and nothing the
// x11 renderer could do with the protocol alone changes that. The suite holds it to painting
// the colour itself instead, and says so here rather than leave the cases out.
bool paintsEveryColourOpaque(const std::string& renderer) {
    return renderer == "x11";
}

TEST_P(RendererConformance, ColoursAreRedGreenBlueAndAlphaIsOpacity) {
    struct Case {
        const char* name;
        std::optional<NSColor> background;
        NSColor colour;
        int red, green, blue;  ///< what the pixel shows
        int tolerance;
    };
    const bool opaque = paintsEveryColourOpaque(GetParam());
    const Case cases[] = {
        {"red", {}, NSColor::colorWithCalibratedRed(1, 0, 0, 1), 255, 0, 0, 0},
        {"green", {}, NSColor::colorWithCalibratedRed(0, 1, 0, 1), 0, 255, 0, 0},
        {"blue", {}, NSColor::colorWithCalibratedRed(0, 0, 1, 1), 0, 0, 255, 0},
        {"half-opaque red over black",
         {},
         NSColor::colorWithCalibratedRed(1, 0, 0, 0.5f),
         128,
         0,
         0,
         8},
        {"half-opaque red over white", white, NSColor::colorWithCalibratedRed(1, 0, 0, 0.5f), 255,
         128, 128, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage image =
            paintPass(*renderer(), required(PixelImage::make(8, 8)), [&](DrawingBackend& b) {
                if (c.background) b.fillRect(NSMakeRect(0, 0, 8, 8), *c.background);
                b.fillRect(NSMakeRect(2, 2, 4, 4), c.colour);
            });
        const std::uint32_t p = image.pixel(4, 4);
        const auto shown = [&](float component, int blended) {
            return opaque ? static_cast<int>(std::lround(component * 255)) : blended;
        };
        EXPECT_NEAR(channel(p, 16), shown(c.colour.redComponent(), c.red), c.tolerance)
            << std::hex << p;
        EXPECT_NEAR(channel(p, 8), shown(c.colour.greenComponent(), c.green), c.tolerance)
            << std::hex << p;
        EXPECT_NEAR(channel(p, 0), shown(c.colour.blueComponent(), c.blue), c.tolerance)
            << std::hex << p;
    }
}

TEST_P(RendererConformance, StrokesTheReferencePolygonInCyanInsideItsBox) {
    constexpr int width = 400, height = 420;
    const PixelImage image = paintPass(
        *renderer(), required(PixelImage::make(width, height)),
        [](DrawingBackend& b) { b.stroke(reference_polygon::path(), NSColor::cyanColor()); });
    // The polygon's box, y up, grown by two pixels for the line's width and anti-aliasing.
    const NSRect box = NSInsetRect(
        NSMakeRect(96.96154f, 225.44373f, 224.78477f - 96.96154f, 356.50464f - 225.44373f), -2, -2);
    double ink = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint32_t p = image.pixel(column, row);
            if (p == 0) continue;
            ink += channel(p, 8) / 255.0;
            SCOPED_TRACE("pixel " + std::to_string(column) + "," + std::to_string(row));
            EXPECT_EQ(channel(p, 16), 0);
            EXPECT_EQ(channel(p, 8), channel(p, 0)) << "not a shade of cyan";
            const NSPoint centre{column + 0.5f, height - row - 0.5f};
            EXPECT_TRUE(centre.x > NSMinX(box) && centre.x < NSMaxX(box) &&
                        centre.y > NSMinY(box) && centre.y < NSMaxY(box));
        }
    }
    // A line 1 wide covers as many pixels' worth as the outline is long.
    double length = 0;
    const auto& v = reference_polygon::vertices;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const NSPoint a = v[i], b = v[(i + 1) % v.size()];
        length += std::hypot(double{b.x} - a.x, double{b.y} - a.y);
    }
    EXPECT_NEAR(ink, length, 0.1 * length);
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, RendererConformance,
                         ::testing::ValuesIn(RendererFactory::names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace

}  // namespace kit::test
