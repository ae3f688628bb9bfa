// What a stroke reaches: the damage of a pass counts on every renderer painting inside it,
// and it is worth something only where it is tighter than the worst case, at the corners
// that are bevelled or barely turn.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/DrawingOperation.h"
#include "drawing/GraphicsContext.h"
#include "drawing/OperationReach.h"
#include "drawing/PixelImage.h"
#include "drawing/RendererFactory.h"
#include "drawing/StrokeReach.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

constexpr double degree = std::numbers::pi / 180;

// The corner at the origin between a side coming in along the x axis from `length` away and
// one leaving at `angle` to it, `length` long.
struct Corner {
    NSPoint from, at, to;
};

Corner cornerOf(double angle, double length) {
    return {{static_cast<float>(length), 0},
            {0, 0},
            {static_cast<float>(length * std::cos(angle)),
             static_cast<float>(length * std::sin(angle))}};
}

struct JoinCase {
    const char* name;
    double angle;
    double length;
    StrokeStyle style;
    double least, most;  // in half line widths
};

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

const StrokeStyle wide{4, LineJoin::miter, LineCap::butt, 10, FillRule::nonZero};
const StrokeStyle rounded{4, LineJoin::round, LineCap::butt, 10, FillRule::nonZero};

// A limit of 10 bevels corners sharper than 11.48°; a miter of angle θ reaches 1 / sin(θ / 2)
// half widths from its corner.
const JoinCase joinCases[] = {
    {"right_angle", 90 * degree, 1000, wide, std::numbers::sqrt2, std::numbers::sqrt2 * 1.01},
    {"just_under_the_limit", 12 * degree, 1000, wide, 1 / std::sin(6 * degree), 10.5},
    {"bevelled_past_the_limit", 10 * degree, 1000, wide, 1, 1},
    {"reversal", 0, 1000, wide, 1, 1},
    {"straight_on", 180 * degree, 1000, wide, 1, 1.01},
    {"round_join", 5 * degree, 1000, rounded, 1, 1},
    // A side as short as a renderer's rounding may point any way.
    {"hair_long_side", 90 * degree, 0.001, wide, 10, 10.5},
    {"side_of_a_pixel", 10 * degree, 1, wide, 10, 10.5},
};

class JoinReach : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinReach, IsTheCornersOwnMiterOrHalfTheWidth) {
    const JoinCase& c = GetParam();
    const Corner corner = cornerOf(c.angle, c.length);
    const double reach =
        joinReach(corner.from, corner.at, corner.to, c.style) / (c.style.width / 2);
    EXPECT_GE(reach, c.least);
    EXPECT_LE(reach, c.most);
    // The same corner walked the other way.
    EXPECT_EQ(joinReach(corner.to, corner.at, corner.from, c.style),
              joinReach(corner.from, corner.at, corner.to, c.style));
}

INSTANTIATE_TEST_SUITE_P(Corners, JoinReach, testing::ValuesIn(joinCases),
                         [](const testing::TestParamInfo<JoinCase>& info) {
                             return std::string(info.param.name);
                         });

// Strokes at the edges of what the reach allows, each in a style, in an image of 160 x 160.
struct StrokeCase {
    const char* name;
    StrokeStyle style;
    std::vector<NSPoint> points;
    bool closed;
};

std::vector<StrokeCase> strokeCases() {
    const StrokeStyle thin = platformStrokeStyle;
    const StrokeStyle square{5, LineJoin::miter, LineCap::square, 10, FillRule::nonZero};
    std::vector<StrokeCase> cases;
    // Corners from just past the limit to just inside it, and around the X server's own 11°.
    for (const double angle : {10.9, 11.0, 11.2, 11.4, 11.5, 11.6, 12.0, 20.0, 60.0}) {
        const Corner c = cornerOf(angle * degree, 120);
        const auto moved = [](NSPoint p) { return NSPoint{p.x + 20.3f, p.y + 20.6f}; };
        cases.push_back({"corner", wide, {moved(c.from), moved(c.at), moved(c.to)}, false});
    }
    cases.push_back(
        {"thin_triangle_with_a_hair",
         thin,
         {{30.5f, 30.25f}, {130, 40}, {40, 130}, {std::nextafter(30.5f, 100.0f), 30.25f}},
         true});
    cases.push_back({"square_caps", square, {{30, 30}, {120, 50}, {40, 120}}, false});
    cases.push_back({"closed_sharp_spike", wide, {{20, 80}, {140, 84}, {20, 88}}, true});
    return cases;
}

class StrokeInsideItsReach : public testing::TestWithParam<std::string> {};

TEST_P(StrokeInsideItsReach, PaintsNoPixelOutsideIt) {
    constexpr int size = 160;
    for (const StrokeCase& c : strokeCases()) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.points.size()) + " points");
        DrawingOperation stroke{DrawingOperation::Kind::stroke, NSColor::colorWithCalibratedRed(1, 1, 1, 1), {}, {}};
        stroke.path.moveToPoint(c.points.front());
        for (std::size_t i = 1; i < c.points.size(); ++i) stroke.path.lineToPoint(c.points[i]);
        if (c.closed) stroke.path.closePath();

        const std::unique_ptr<Renderer> renderer =
            required(RendererFactory::make(GetParam(), c.style));
        PixelImage image = required(PixelImage::make(size, size));
        const PixelRect all{0, 0, size, size};
        ASSERT_TRUE(renderer->paint(image, {&all, 1}, [&](DrawingBackend& backend) {
            backend.fillRect(NSMakeRect(0, 0, size, size), NSColor::blackColor());
            stroke.replay(backend);
        }));
        const PixelRect reach = pixelsReached(stroke, c.style, size, size);
        int painted = 0, outside = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (image.pixel(x, y) == 0) continue;
                ++painted;
                if (!reach.contains(PixelRect{x, y, 1, 1}) && ++outside <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " painted outside " << reach.x
                                  << "," << reach.y << " " << reach.width << "x" << reach.height;
                }
            }
        }
        EXPECT_EQ(outside, 0);
        // A case means something only if the stroke shows.
        EXPECT_GT(painted, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, StrokeInsideItsReach,
                         testing::ValuesIn(RendererFactory::names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace

}  // namespace kit::test
