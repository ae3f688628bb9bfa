#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "polygons/ReferencePolygon.h"
#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/exact/ExactStroke.h"
#include "tools/closing-probe/exact/PortableFloatMap.h"

namespace kit::probe::exact {
namespace {

using test::required;

StrokeStyle styleOf(float width, LineJoin join = LineJoin::miter, float miterLimit = 10) {
    return {width, join, LineCap::butt, miterLimit, FillRule::nonZero};
}

CoverageMap coverage(const std::vector<NSPoint>& vertices, const StrokeStyle& style,
                     const CoverageFrame& frame) {
    return required(ExactStroke::make(vertices, style)).coverage(frame);
}

// The coverage of the view's pixel whose lower-left corner is (x, y).
float at(const CoverageMap& map, const CoverageFrame& frame, int x, int y) {
    return map.at(x - frame.left, frame.bottom + frame.height - 1 - y);
}

// The square (2.5, 2.5) to (6.5, 6.5), counter-clockwise: stroked 2 wide with miters it is the
// ring between the squares from 1.5 to 7.5 and from 3.5 to 5.5.
const std::vector<NSPoint> square{{2.5f, 2.5f}, {6.5f, 2.5f}, {6.5f, 6.5f}, {2.5f, 6.5f}};

// How much of the unit interval [i, i + 1] the interval [from, to] covers.
double overlap(int i, double from, double to) {
    return std::max(0.0, std::min<double>(i + 1, to) - std::max<double>(i, from));
}

double ring(int x, int y) {
    return overlap(x, 1.5, 7.5) * overlap(y, 1.5, 7.5) -
           overlap(x, 3.5, 5.5) * overlap(y, 3.5, 5.5);
}

std::string testNameOf(std::string words) {
    for (char& ch : words) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return words;
}

struct Pixel {
    int x, y;
    float coverage;
};

struct KnownCase {
    const char* name;
    std::vector<NSPoint> vertices;
    StrokeStyle style;
    // Every pixel's coverage, but for those listed.
    std::function<double(int, int)> everywhere;
    std::vector<Pixel> except;
};

void PrintTo(const KnownCase& c, std::ostream* os) {
    *os << c.name;
}

class KnownCoverage : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownCoverage, GivesEachPixelItsShareWorkedOutByHand) {
    const KnownCase& c = GetParam();
    const CoverageFrame frame{0, 0, 9, 9};
    const CoverageMap map = coverage(c.vertices, c.style, frame);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            double expected = c.everywhere(x, y);
            for (const Pixel& p : c.except) {
                if (p.x == x && p.y == y) expected = p.coverage;
            }
            EXPECT_EQ(at(map, frame, x, y), static_cast<float>(expected))
                << "pixel " << x << ", " << y;
        }
    }
}

// The bevel cuts the ring's corner from (1.5, 2.5) to (2.5, 1.5): the pixel at the corner
// loses its quarter, each beside it the triangle of 0.125 below x + y = 4.
std::vector<Pixel> bevelledCorners() {
    std::vector<Pixel> pixels;
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner & 1, top = corner & 2;
        const int x = right ? 7 : 1, y = top ? 7 : 1;
        const int inX = right ? 6 : 2, inY = top ? 6 : 2;
        pixels.push_back({x, y, 0});
        pixels.push_back({inX, y, 0.375f});
        pixels.push_back({x, inY, 0.375f});
    }
    return pixels;
}

INSTANTIATE_TEST_SUITE_P(
    ExactStroke, KnownCoverage,
    testing::Values(
        // There and back: both segments' rectangles are the unit square from (0.5, 0.5), and
        // the joins where the outline turns straight back cover nothing.
        KnownCase{"unit square half a pixel off gives quarters",
                  {{0.5f, 1}, {1.5f, 1}},
                  styleOf(1),
                  [](int x, int y) { return x < 2 && y < 2 ? 0.25 : 0.0; },
                  {}},
        KnownCase{"right-angle corners 2 wide keep their miters", square, styleOf(2), ring, {}},
        KnownCase{"bevel joins cut the corners", square, styleOf(2, LineJoin::bevel), ring,
                  bevelledCorners()},
        // 1 / sin(45°) = 1.414: past a limit of 1.4.
        KnownCase{"right angles past the miter limit are bevelled", square,
                  styleOf(2, LineJoin::miter, 1.4f), ring, bevelledCorners()}),
    [](const testing::TestParamInfo<KnownCase>& info) { return testNameOf(info.param.name); });

// A point at (0, 0) whose sides go to (100, ±100 s): the miter ratio there is √(1 + s²) / s,
// 10 for s = 1 / √99 = 0.10050378.
std::vector<NSPoint> spike(float s) {
    return {{0, 0}, {100, -100 * s}, {100, 100 * s}};
}

TEST(ExactStroke, BevelsAJoinJustPastTheLimitAndKeepsTheMiterJustWithinIt) {
    const CoverageFrame frame{-8, -15, 112, 30};
    const struct {
        float s;
        bool bevelled;
    } cases[] = {{0.1005037f, true}, {0.1005039f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        const std::vector<NSPoint> outline = spike(c.s);
        const double tangent = static_cast<double>(outline[2].y) / outline[2].x;
        ASSERT_EQ(std::sqrt(1 + tangent * tangent) / tangent > 10, c.bevelled) << "the fixture";
        // The other two corners keep their miters at every limit here.
        const CoverageMap atLimit = coverage(outline, styleOf(1), frame);
        const CoverageMap bevel = coverage(outline, styleOf(1, LineJoin::miter, 9.99f), frame);
        const CoverageMap miter = coverage(outline, styleOf(1, LineJoin::miter, 10.01f), frame);
        EXPECT_NE(bevel, miter);
        EXPECT_EQ(atLimit, c.bevelled ? bevel : miter);
    }
}

// The area a stroke with miter joins covers around a convex outline, worked out another way:
// the polygon of its outer sides' meeting points less the one its inner sides leave, in long
// double.
struct LongPoint {
    long double x, y;
};

long double signedAreaOf(const std::vector<LongPoint>& polygon) {
    long double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const LongPoint& p = polygon[i];
        const LongPoint& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

long double areaOf(const std::vector<LongPoint>& polygon) {
    return std::fabs(signedAreaOf(polygon));
}

// The line through the side from p to q moved `by` to its left.
struct Line {
    LongPoint at, direction;
};

Line sideMoved(NSPoint p, NSPoint q, long double by) {
    const long double dx = static_cast<long double>(q.x) - p.x,
                      dy = static_cast<long double>(q.y) - p.y;
    const long double length = std::sqrt(dx * dx + dy * dy);
    return {{p.x - dy / length * by, p.y + dx / length * by}, {dx, dy}};
}

long double side(const Line& l, LongPoint p) {
    return l.direction.x * (p.y - l.at.y) - l.direction.y * (p.x - l.at.x);
}

LongPoint meeting(const Line& l, const Line& m) {
    const long double t =
        -side(m, l.at) / (m.direction.x * l.direction.y - m.direction.y * l.direction.x);
    return {l.at.x + t * l.direction.x, l.at.y + t * l.direction.y};
}

// `polygon` less what lies right of `l`.
std::vector<LongPoint> clipped(const std::vector<LongPoint>& polygon, const Line& l) {
    std::vector<LongPoint> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const LongPoint& p = polygon[i];
        const LongPoint& q = polygon[(i + 1) % polygon.size()];
        if (side(l, p) >= 0) kept.push_back(p);
        if ((side(l, p) >= 0) != (side(l, q) >= 0)) {
            const long double t = side(l, p) / (side(l, p) - side(l, q));
            kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return kept;
}

// For a counter-clockwise convex outline whose joins are all within the limit.
long double miteredRingArea(const std::vector<NSPoint>& outline, float width) {
    const std::size_t n = outline.size();
    std::vector<Line> outer, inner;
    for (std::size_t i = 0; i < n; ++i) {
        outer.push_back(sideMoved(outline[i], outline[(i + 1) % n], -width / 2.0L));
        inner.push_back(sideMoved(outline[i], outline[(i + 1) % n], width / 2.0L));
    }
    std::vector<LongPoint> outside;
    for (std::size_t i = 0; i < n; ++i)
        outside.push_back(meeting(outer[(i + n - 1) % n], outer[i]));
    std::vector<LongPoint> inside{{-1e4L, -1e4L}, {1e4L, -1e4L}, {1e4L, 1e4L}, {-1e4L, 1e4L}};
    for (const Line& l : inner) inside = clipped(inside, l);
    return areaOf(outside) - areaOf(inside);
}

std::vector<NSPoint> counterClockwise(std::vector<NSPoint> outline) {
    std::vector<LongPoint> points;
    for (const NSPoint& p : outline) points.push_back({p.x, p.y});
    if (signedAreaOf(points) < 0) std::reverse(outline.begin(), outline.end());
    return outline;
}

std::vector<NSPoint> referencePolygon() {
    return {reference_polygon::vertices.begin(), reference_polygon::vertices.end()};
}

std::vector<NSPoint> withoutLast(std::vector<NSPoint> outline) {
    outline.pop_back();
    return outline;
}

// The square (10, 10) to (30, 30) with a last vertex 1e-5 up and left of its first: the hair
// from it turns 45° twice where the square turns 90° once, and flattens the miter's tip.
const std::vector<NSPoint> squareWithHair{
    {10, 10}, {30, 10}, {30, 30}, {10, 30}, {9.99999f, 10.00001f}};

struct AreaCase {
    const char* name;
    std::vector<NSPoint> outline;
    float width;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name << " " << c.width << " wide";
}

const AreaCase areaCases[] = {
    {"square", withoutLast(squareWithHair), 2},
    {"square with hair", squareWithHair, 2},
    {"reference polygon", referencePolygon(), 1},
    {"reference polygon", referencePolygon(), 20},
    {"reference polygon without hair", withoutLast(referencePolygon()), 20},
};

class ConvexArea : public testing::TestWithParam<AreaCase> {};

TEST_P(ConvexArea, IsTheMiteredRingsArea) {
    const AreaCase& c = GetParam();
    const double area = required(ExactStroke::make(c.outline, styleOf(c.width))).area();
    const long double expected = miteredRingArea(counterClockwise(c.outline), c.width);
    EXPECT_NEAR(area, static_cast<double>(expected), 1e-11 * area);
}

INSTANTIATE_TEST_SUITE_P(ExactStroke, ConvexArea, testing::ValuesIn(areaCases),
                         [](const testing::TestParamInfo<AreaCase>& info) {
                             return testNameOf(info.param.name + std::string("_") +
                                               std::to_string(static_cast<int>(info.param.width)) +
                                               "_wide");
                         });

TEST(ExactStroke, AHairOf1e5AddsTheAreasOfItsTwoJoinsInPlaceOfOne) {
    const std::vector<NSPoint> clean = withoutLast(squareWithHair);
    const double added = required(ExactStroke::make(squareWithHair, styleOf(2))).area() -
                         required(ExactStroke::make(clean, styleOf(2))).area();
    const long double expected = miteredRingArea(counterClockwise(squareWithHair), 2) -
                                 miteredRingArea(counterClockwise(clean), 2);
    // About 3 - 2√2, the corner of the miter's square that the hair's outer side cuts off.
    EXPECT_NEAR(expected, -(3 - 2 * std::sqrt(2.0L)), 1e-3L) << "the fixture";
    EXPECT_NEAR(added, static_cast<double>(expected), 1e-12);
}

TEST_P(ConvexArea, SumsToTheAreaOverTheFrame) {
    const AreaCase& c = GetParam();
    const ExactStroke stroke = required(ExactStroke::make(c.outline, styleOf(c.width)));
    const CoverageMap map = stroke.coverage({0, 0, 400, 400});
    double sum = 0;
    for (float v : map.values) sum += v;
    // Each pixel is rounded once, to within half of its float's last place.
    EXPECT_NEAR(sum, stroke.area(), stroke.area() * 0x1p-24);
}

// A mirror of the view, of its points and of its pixels (each named by its lower-left corner).
struct Mirror {
    const char* name;
    NSPoint (*point)(NSPoint);
    std::array<int, 2> (*pixel)(int x, int y);
};

const Mirror mirrors[] = {
    {"left to right",
     [](NSPoint p) {
         return NSPoint{-p.x, p.y};
     },
     [](int x, int y) {
         return std::array{-x - 1, y};
     }},
    {"top to bottom",
     [](NSPoint p) {
         return NSPoint{p.x, -p.y};
     },
     [](int x, int y) {
         return std::array{x, -y - 1};
     }},
    {"across the diagonal",
     [](NSPoint p) {
         return NSPoint{p.y, p.x};
     },
     [](int x, int y) {
         return std::array{y, x};
     }},
};

TEST(ExactStroke, MirroredOutlinesGiveMirroredPictures) {
    const std::vector<NSPoint> outline = referencePolygon();
    const CoverageFrame frame{70, 200, 180, 180};
    const CoverageMap picture = coverage(outline, styleOf(20), frame);
    for (const Mirror& mirror : mirrors) {
        SCOPED_TRACE(mirror.name);
        std::vector<NSPoint> mirrored;
        for (const NSPoint& p : outline) mirrored.push_back(mirror.point(p));
        // The frame of the mirrored pixels of the frame.
        const std::array<int, 2> a = mirror.pixel(frame.left, frame.bottom);
        const std::array<int, 2> b =
            mirror.pixel(frame.left + frame.width - 1, frame.bottom + frame.height - 1);
        const CoverageFrame mirroredFrame{std::min(a[0], b[0]), std::min(a[1], b[1]),
                                          std::abs(b[0] - a[0]) + 1, std::abs(b[1] - a[1]) + 1};
        const CoverageMap mirroredPicture = coverage(mirrored, styleOf(20), mirroredFrame);
        long differing = 0;
        for (int y = frame.bottom; y < frame.bottom + frame.height; ++y) {
            for (int x = frame.left; x < frame.left + frame.width; ++x) {
                const std::array<int, 2> m = mirror.pixel(x, y);
                if (at(picture, frame, x, y) != at(mirroredPicture, mirroredFrame, m[0], m[1]))
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(PortableFloatMap, HoldsTheRowsFromTheBottomAsLittleEndianFloats) {
    const CoverageMap map{2, 2, {0.25f, 1, 0, 0x1p-149f}};
    const std::string expected = std::string("Pf\n2 2\n-1.0\n") +
                                 // The bottom row: 0 and the smallest float.
                                 std::string("\0\0\0\0\x01\0\0\0", 8) +
                                 // The top row: 0.25 and 1.
                                 std::string("\0\0\x80\x3e\0\0\x80\x3f", 8);
    EXPECT_EQ(portableFloatMapOf(map), expected);
}

}  // namespace
}  // namespace kit::probe::exact
