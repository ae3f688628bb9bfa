#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "Screen Savers/Quenridge/BISPolygonQEN.h"
#include "platform/appkit/NSScreen.h"
#include "tests/quenridge/FractionSource.h"
#include "tests/support/DrawnOps.h"

namespace kit::test {

namespace {

using Kind = NSBezierPathElement::Kind;

const float singlePi = std::numbers::pi_v<float>;
const float singleTwoPi = 2 * singlePi;

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

/// A polygon whose state a test sets by hand.
class SetPolygon : public BISPolygonQEN {
  public:
    using BISPolygonQEN::clearEdges;
    using BISPolygonQEN::limitAspect;

    SetPolygon() { pi2_ = singleTwoPi; }
    SetPolygon& sides(std::int32_t n) {
        n_ = n;
        return *this;
    }
    SetPolygon& rect(NSRect rect) {
        enclosingRectOfObject_ = rect;
        return *this;
    }
    SetPolygon& turn(float rotation, float deltaRotation) {
        rotation_ = rotation;
        deltaRotation_ = deltaRotation;
        return *this;
    }
    SetPolygon& outline() {
        bisPolygonPath_ = calculateBISPolygonPath();
        return *this;
    }
    SetPolygon& lifetime(NSRect frame) {
        updateRectOfEnclosingView(frame);
        return *this;
    }
    SetPolygon& drift(float x, float y) {
        xVelocity_ = x;
        yVelocity_ = y;
        return *this;
    }
    SetPolygon& color(NSColor color) {
        objectColor_ = color;
        return *this;
    }
};

float expectedSpin(float u) {
    const float v = u + u - 1;
    return static_cast<float>(static_cast<double>(v) * 5.0 * static_cast<double>(singleTwoPi) /
                              5.0 / 60.0);
}

const std::vector<NSRect> oneScreen{NSMakeRect(0, 0, 1920, 1080)};

TEST(BISPolygonQEN, TakesThirteenFractionsTheLastThreeForSidesStartTurnAndSpin) {
    ScopedOverride<NSScreen::Source> screens(oneScreen);
    // As for the base part's test, but low in the view: only the height from the aspect limit
    // reaches below the bottom edge.
    const std::vector<float> u = {
        0x1.545638p-1f, 0x1.aecc2p-4f,  0x1.f31188p-2f, 0x1.26e94p-6f,  0x1.c95d4p-4f,
        0x1.3dbc98p-3f, 0x1.9b5114p-2f, 0x1.c5178p-2f,  0x1.6f89ecp-1f, 0x1.cb9a7ep-1f,
        0.35f,          0x1.3441bcp-1f, 0x1.1ad20cp-1f,
    };
    const NSRect frame = NSMakeRect(0, 0, 1280, 720);
    std::shared_ptr<OnScreenObjectQEN> base;
    {
        FractionSource source(std::vector<float>(u.begin(), u.begin() + 10));
        base = OnScreenObjectQEN::make<OnScreenObjectQEN>(frame);
    }
    FractionSource source(u);
    const auto shape = OnScreenObjectQEN::make<BISPolygonQEN>(frame);
    ASSERT_TRUE(base && shape);
    EXPECT_EQ(source.taken(), 13u);

    // The first ten went to the base part, as for a shape of the base class.
    EXPECT_EQ(shape->objectColor(), base->objectColor());
    EXPECT_EQ(shape->xVelocity(), base->xVelocity());
    EXPECT_EQ(shape->yVelocity(), base->yVelocity());
    EXPECT_EQ(shape->normalFactor(), base->normalFactor());
    EXPECT_EQ(shape->objectLifetimeRect(), base->objectLifetimeRect())
        << "the lifetime rectangle keeps the size from before the aspect limit";
    SetPolygon limited;
    limited.rect(base->enclosingRectOfObject()).limitAspect();
    limited.clearEdges(frame.size);
    EXPECT_EQ(shape->enclosingRectOfObject(), limited.enclosingRectOfObject());
    SetPolygon cleared;
    cleared.rect(base->enclosingRectOfObject()).clearEdges(frame.size);
    cleared.limitAspect();
    EXPECT_NE(cleared.enclosingRectOfObject(), limited.enclosingRectOfObject())
        << "the fractions no longer tell the order of the two steps";

    EXPECT_EQ(shape->n(), 6) << "10 x 0.35 in single precision is just below 3.5";
    EXPECT_EQ(bits(shape->pi()), 0x40490FDBu);
    EXPECT_EQ(bits(shape->pi2()), 0x40C90FDBu);
    EXPECT_EQ(shape->maxSecondsPerRotation(), 5);
    EXPECT_EQ(shape->rotation(), u[11] * singleTwoPi);
    EXPECT_EQ(shape->deltaRotation(), expectedSpin(u[12]));
    EXPECT_NE(expectedSpin(u[12]), (u[12] + u[12] - 1) * 5.0f * singleTwoPi / 5.0f / 60.0f)
        << "the fraction no longer tells the double-precision spin from a single one";
    EXPECT_EQ(shape->bisPolygonPath(), shape->calculateBISPolygonPath());
    EXPECT_EQ(shape->bisPolygonPath().elementCount(), 8u) << "a move, six lines and the close";
}

TEST(BISPolygonQEN, SideFractionsGiveThreeToTwelveSidesAndExactlyOneATriangle) {
    ScopedOverride<NSScreen::Source> screens(oneScreen);
    const struct {
        float u;
        std::int32_t n;
    } cases[] = {
        {0, 3},
        {0.099999994f, 3},
        {0.1f, 4},  // 10 x 0.1f rounds to 1 in single precision
        {0.5f, 8},
        {0.9f, 12},  // 10 x 0.9f rounds up to 9 in single precision, not down to 8
        {0.99999994f, 12},
        {1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        std::vector<float> fractions(13, 0.5f);
        fractions[10] = c.u;
        FractionSource source(fractions);
        const auto shape = OnScreenObjectQEN::make<BISPolygonQEN>(NSMakeRect(0, 0, 1920, 1080));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->n(), c.n);
    }
}

TEST(BISPolygonQEN, SpinFractionsTurnUpToAFullTurnASecondEitherWayAndAHalfNotAtAll) {
    ScopedOverride<NSScreen::Source> screens(oneScreen);
    for (const float u : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(u);
        std::vector<float> fractions(13, 0.5f);
        fractions[12] = u;
        FractionSource source(fractions);
        const auto shape = OnScreenObjectQEN::make<BISPolygonQEN>(NSMakeRect(0, 0, 1920, 1080));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->deltaRotation(), expectedSpin(u));
        EXPECT_NEAR(shape->deltaRotation(), (2 * u - 1) * 2 * std::numbers::pi / 60, 1e-7);
    }
}

TEST(BISPolygonQEN, OutlinesOfSixToNineElevenAndTwelveSidesGetAnExtraClosingVertex) {
    const struct {
        std::int32_t n;
        std::size_t vertices;
        double extraXPerWidth;  // about, for the outlines that have the extra vertex
    } cases[] = {
        {3, 3, 0},       {4, 4, 0},        {5, 5, 0},   {6, 7, -1.5e-7},   {7, 8, -1.5e-7},
        {8, 9, -1.5e-7}, {9, 10, -1.5e-7}, {10, 10, 0}, {11, 12, -1.5e-7}, {12, 13, -3.9e-7},
    };
    const float width = 100, height = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        SetPolygon shape;
        shape.sides(c.n).rect(NSMakeRect(500, 400, width, height));
        const NSBezierPath path = shape.calculateBISPolygonPath();
        ASSERT_EQ(path.elementCount(), c.vertices + 1);
        EXPECT_EQ(path.elements().back().kind, Kind::closePath);

        // Each vertex at an angle stepped in single precision from 0, computed in double.
        const float step = opaque(singleTwoPi) / static_cast<float>(c.n);
        float angle = 0;
        for (std::size_t i = 0; i < c.vertices; ++i, angle = angle + step) {
            const NSBezierPathElement& e = path.elements()[i];
            EXPECT_EQ(e.kind, i == 0 ? Kind::moveTo : Kind::lineTo) << i;
            EXPECT_EQ(e.point.x,
                      static_cast<float>(std::sin(static_cast<double>(angle)) * width * 0.5))
                << i;
            EXPECT_EQ(e.point.y,
                      static_cast<float>(std::cos(static_cast<double>(angle)) * height * 0.5))
                << i;
        }
        EXPECT_EQ(path.elements()[0].point, (NSPoint{0, height / 2}));
        if (c.vertices > static_cast<std::size_t>(c.n)) {
            // A hair before the first vertex, at the same height.
            const NSPoint extra = path.elements()[c.vertices - 1].point;
            EXPECT_EQ(extra.y, height / 2);
            EXPECT_NEAR(extra.x / width, c.extraXPerWidth, 0.1e-7);
        }
    }
}

TEST(BISPolygonQEN, AspectLimitMakesNeitherSideLessThanHalfTheOther) {
    const struct {
        NSSize before, after;
    } cases[] = {
        {{10, 30}, {15, 30}},   {{30, 10}, {30, 15}},
        {{20, 100}, {50, 100}}, {{10, 20}, {10, 20}},  // exactly half stays
        {{40, 40}, {40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before.width) + " x " + std::to_string(c.before.height));
        SetPolygon shape;
        shape.rect({{3, 4}, c.before}).limitAspect();
        EXPECT_EQ(shape.enclosingRectOfObject(), (NSRect{{3, 4}, c.after}));
    }
}

TEST(BISPolygonQEN, EdgeClearanceMovesAShapeThatReachesOverAnEdgeInTheOrderLeftBottomRightTop) {
    struct Case {
        std::string name;
        NSSize frame;
        NSRect before;
        NSPoint after;
    };
    const Case cases[] = {
        {"left, in a wide view", {1000, 500}, {{3, 250}, {20, 20}}, {23, 250}},
        {"left undone by right, in a narrow view", {30, 900}, {{5, 450}, {20, 20}}, {5, 450}},
        {"bottom", {1000, 500}, {{500, 4}, {10, 10}}, {500, 14}},
        {"right", {1000, 500}, {{995, 250}, {20, 10}}, {975, 250}},
        {"top", {1000, 500}, {{500, 497}, {10, 10}}, {500, 487}},
        {"bottom undone by top, in a low view", {900, 30}, {{450, 5}, {20, 20}}, {450, 5}},
        {"half the width from the left stays", {1000, 500}, {{10, 250}, {20, 20}}, {10, 250}},
        {"half the width from the right stays", {1000, 500}, {{990, 250}, {20, 20}}, {990, 250}},
        {"half the height from the top stays", {1000, 500}, {{500, 490}, {20, 20}}, {500, 490}},
        {"inside", {1000, 500}, {{500, 250}, {20, 20}}, {500, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPolygon shape;
        shape.rect(c.before).clearEdges(c.frame);
        EXPECT_EQ(shape.enclosingRectOfObject(), (NSRect{c.after, c.before.size}));
    }
}

TEST(BISPolygonQEN, MoveTurnsFirstAndWrapsToExactlyNoughtBeyondAFullTurnEitherWay) {
    struct Case {
        std::string name;
        float rotation, delta, after;
    };
    const Case cases[] = {
        {"turning", 1, 0.25f, 1.25f},
        {"past a full turn", 6.2f, 0.1f, 0},
        {"a hair past a full turn", singleTwoPi, 1e-6f, 0},
        {"exactly a full turn", singleTwoPi - 0.5f, 0.5f, singleTwoPi},
        {"past a full turn back", -6.2f, -0.1f, 0},
        {"exactly a full turn back", -singleTwoPi + 0.5f, -0.5f, -singleTwoPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPolygon shape;
        shape.rect(NSMakeRect(50, 50, 10, 10)).lifetime(NSMakeRect(0, 0, 100, 100));
        shape.drift(2, 3).turn(c.rotation, c.delta);
        shape.move();
        EXPECT_EQ(shape.rotation(), c.after);
        EXPECT_EQ(shape.enclosingRectOfObject().origin, (NSPoint{52, 53})) << "no drift";
    }
}

TEST(BISPolygonQEN, DrawStrokesTheOutlineTurnedAboutItsCentreAtThePositionInItsColour) {
    const NSColor color = NSColor::colorWithCalibratedRed(0.25f, 0.5f, 0.75f, 0.625f);
    SetPolygon shape;
    shape.sides(4).rect(NSMakeRect(100, 50, 40, 20)).outline().color(color);
    const NSBezierPath outline = shape.bisPolygonPath();

    const std::vector<DrawingOperation> ops = drawnOps([&] { shape.draw(); });
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, DrawingOperation::Kind::color);
    EXPECT_EQ(ops[0].color, color);
    EXPECT_EQ(ops[1].kind, DrawingOperation::Kind::stroke);
    ASSERT_EQ(ops[1].path.elementCount(), outline.elementCount());
    for (std::size_t i = 0; i < outline.elementCount(); ++i) {
        const NSBezierPathElement& e = outline.elements()[i];
        EXPECT_EQ(ops[1].path.elements()[i].kind, e.kind);
        if (e.kind == Kind::closePath) continue;
        EXPECT_EQ(ops[1].path.elements()[i].point, (NSPoint{e.point.x + 100, e.point.y + 50}));
    }
    EXPECT_EQ(shape.bisPolygonPath(), outline) << "drawing changed the outline";
    EXPECT_EQ(drawnOps([&] { shape.draw(); })[1].path, ops[1].path);
}

TEST(BISPolygonQEN, CulledByItsRectangleAgainstTheLifetimeFromBeforeTheAspectLimit) {
    // Width 20 and height 100 from the base part: the lifetime reaches 20 past the view's
    // right edge, and the aspect limit widens the shape to 50.
    const float w = 400;
    SetPolygon shape;
    shape.sides(5).rect(NSMakeRect(w + 19, 150, 20, 100)).lifetime(NSMakeRect(0, 0, w, 300));
    shape.limitAspect();
    shape.outline().drift(0.5f, 0).turn(singlePi / 2, 0);
    ASSERT_EQ(shape.enclosingRectOfObject().size, (NSSize{50, 100}));
    shape.move();
    EXPECT_FALSE(shape.readyToDie());
    shape.move();
    EXPECT_EQ(shape.enclosingRectOfObject().origin.x, w + 20);
    EXPECT_TRUE(shape.readyToDie());

    // Turned a quarter turn counter-clockwise, the top vertex lies half the width to the left
    // of the position: 30 units inside the view, though the shape is culled.
    const NSPoint first = drawnOps([&] { shape.draw(); })[1].path.elements()[0].point;
    EXPECT_NEAR(first.x, w - 30, 1e-4);
    EXPECT_NEAR(first.y, 150, 1e-4);
}

}  // namespace

}  // namespace kit::test
