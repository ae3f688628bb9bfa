#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Screen Savers/Quenridge/OnScreenObjectQEN.h"
#include "platform/appkit/NSScreen.h"
#include "tests/quenridge/FractionSource.h"

namespace kit::test {

namespace {

// The constants by their bits, so that the expectations below do not borrow the code's.
const float maxObjectSize = std::bit_cast<float>(0x430F5E0Bu);  // 143.36736
const float sizeSpread = std::bit_cast<float>(0x3F666666u);     // 0.9 as a float
const double tenth = std::bit_cast<double>(0x3FB999999999999Aull);
const double nineTenths = std::bit_cast<double>(0x3FECCCCCCCCCCCCDull);

// The formulas, each in the precisions the shapes are defined with.
float expectedSize(float m, float u) {
    const float t = u * sizeSpread;
    return static_cast<float>(static_cast<double>(m) * (static_cast<double>(t) + tenth));
}
float expectedComponent(float u) {
    return static_cast<float>(static_cast<double>(u) * nineTenths + tenth);
}
float expectedVelocity(float u, float extent) {
    const float v = u + u - 1;
    return static_cast<float>(static_cast<double>(v) * 1.5 * static_cast<double>(extent) / 60.0);
}

std::vector<NSRect> screensOfSizes(const std::vector<NSSize>& sizes) {
    std::vector<NSRect> frames;
    float x = 0;
    for (const NSSize& size : sizes) {
        frames.push_back({{x, 0}, size});
        x += size.width;
    }
    return frames;
}

// Ten fractions for a 1280x720 view, chosen so that computing any quantity in another mix of
// precisions than the defined one gives other bits (checked in the first test).
const std::vector<float> tenFractions = {
    0x1.545638p-1f, 0x1.aecc2p-4f,  0x1.f31188p-2f, 0x1.46733p-2f,  0x1.c95d4p-4f,
    0x1.3dbc98p-3f, 0x1.9b5114p-2f, 0x1.c5178p-2f,  0x1.6f89ecp-1f, 0x1.cb9a7ep-1f,
};

TEST(OnScreenObjectQEN, TakesTenFractionsForSizePositionColourAndVelocityInThatOrder) {
    ScopedOverride<NSScreen::Source> screens(screensOfSizes({{1920, 1080}}));
    FractionSource source(tenFractions);
    const NSRect frame = NSMakeRect(5, 7, 1280, 720);
    const auto shape = OnScreenObjectQEN::make<OnScreenObjectQEN>(frame);
    ASSERT_TRUE(shape);
    EXPECT_EQ(source.taken(), 10u);

    const std::vector<float>& u = tenFractions;
    const float factor = 1280.0f / 1920.0f;
    const float m = maxObjectSize * factor;
    const float width = expectedSize(m, u[0]);
    const float height = expectedSize(m, u[1]);
    ASSERT_GE(width, 2);
    ASSERT_GE(height, 2);
    EXPECT_EQ(shape->rectOfEnclosingView(), frame);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(shape->maxObjectSize()), 0x430F5E0Bu);
    EXPECT_EQ(shape->normalFactor(), factor);
    // The position lies within the frame's size, whatever the frame's origin.
    EXPECT_EQ(shape->enclosingRectOfObject(),
              NSMakeRect((1280 - width) * u[2], (720 - height) * u[3], width, height));
    // The first of the four colour fractions is the opacity, the last the red.
    EXPECT_EQ(shape->objectColor(),
              NSColor::colorWithCalibratedRed(
                  expectedComponent(u[7]), expectedComponent(u[6]), expectedComponent(u[5]),
                  static_cast<float>(static_cast<double>(u[4]) * 0.5 + 0.5)));
    EXPECT_EQ(shape->framesPerSecond(), 60);
    EXPECT_EQ(shape->xVelocity(), expectedVelocity(u[8], 1280));
    EXPECT_EQ(shape->yVelocity(), expectedVelocity(u[9], 720));
    EXPECT_EQ(shape->objectLifetimeRect(),
              NSMakeRect(5 - width, 7 - height, 1280 + 2 * width, 720 + 2 * height));
    EXPECT_FALSE(shape->fillOrStroke());
    EXPECT_FALSE(shape->readyToDie());
    ASSERT_TRUE(shape->dateFormatter());
    EXPECT_EQ(shape->dateFormatter()->dateFormat(), "%Y-%1m-%1d %H:%M:%S.%F %z");
    EXPECT_FALSE(shape->dateFormatter()->allowsNaturalLanguage());

    // The fractions are worth only as much as they tell the precisions apart.
    EXPECT_NE(width, m * (u[0] * sizeSpread + 0.1f)) << "all in single precision";
    EXPECT_NE(width, static_cast<float>(m * (u[0] * 0.9 + 0.1))) << "all in double";
    EXPECT_NE((1280 - width) * u[2], static_cast<float>((1280.0 - width) * u[2]));
    for (int i = 5; i < 8; ++i) EXPECT_NE(expectedComponent(u[i]), u[i] * 0.9f + 0.1f) << i;
    EXPECT_NE(expectedVelocity(u[8], 1280), (u[8] + u[8] - 1) * 1.5f * 1280 / 60);
}

TEST(OnScreenObjectQEN, SizesRunFromATenthOfTheLargestSizeToAllOfIt) {
    ScopedOverride<NSScreen::Source> screens(screensOfSizes({{1920, 1080}}));
    FractionSource source({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto first = OnScreenObjectQEN::make<OnScreenObjectQEN>(NSMakeRect(0, 0, 1920, 1080));
    const auto second = OnScreenObjectQEN::make<OnScreenObjectQEN>(NSMakeRect(0, 0, 1920, 1080));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->normalFactor(), 1);
    const float tenthOfMax = static_cast<float>(static_cast<double>(maxObjectSize) * tenth);
    EXPECT_NEAR(tenthOfMax, 14.336736, 1e-5);
    EXPECT_EQ(first->enclosingRectOfObject().size, (NSSize{tenthOfMax, maxObjectSize}));
    EXPECT_EQ(second->enclosingRectOfObject().size, (NSSize{maxObjectSize, tenthOfMax}));
}

TEST(OnScreenObjectQEN, NormalFactorComparesTheLongerSideWithTheLargestScreen) {
    struct Case {
        std::string name;
        NSSize view;
        std::vector<NSSize> screens;
        float factor;
    };
    const Case cases[] = {
        {"wide", {1280, 720}, {{1920, 1080}}, 1280.0f / 1920},
        {"tall", {720, 1280}, {{1920, 1080}}, 1280.0f / 1080},
        {"square, by the heights", {800, 800}, {{1920, 1080}}, 800.0f / 1080},
        {"the largest of two screens", {1280, 720}, {{1920, 1080}, {2560, 1440}}, 1280.0f / 2560},
        {"as large as the screen", {1920, 1080}, {{1920, 1080}}, 1},
        // Without a screen that has an area, the view stands for the largest screen.
        {"no screen", {1280, 720}, {}, 1},
        {"only screens without area", {1280, 720}, {{0, 1080}, {1920, 0}}, 1},
        {"no screen and a view without area", {0, 0}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedOverride<NSScreen::Source> screens(screensOfSizes(c.screens));
        FractionSource source({0.25f, 0.75f, 0, 0, 0, 0, 0, 0, 0, 0});
        const auto shape = OnScreenObjectQEN::make<OnScreenObjectQEN>({{0, 0}, c.view});
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->normalFactor(), c.factor);
        const NSSize size = shape->enclosingRectOfObject().size;
        EXPECT_EQ(size.width, std::max(2.0f, expectedSize(maxObjectSize * c.factor, 0.25f)));
        EXPECT_EQ(size.height, std::max(2.0f, expectedSize(maxObjectSize * c.factor, 0.75f)));
        EXPECT_TRUE(std::isfinite(shape->enclosingRectOfObject().origin.x));
    }
}

TEST(OnScreenObjectQEN, RaisesSmallSizesToTwoAfterThePositionWasPicked) {
    ScopedOverride<NSScreen::Source> screens(screensOfSizes({{1920, 1080}}));
    FractionSource source({0.5f, 0.25f, 0.75f, 0.75f, 0, 0, 0, 0, 1, 0});
    const auto shape = OnScreenObjectQEN::make<OnScreenObjectQEN>(NSMakeRect(0, 0, 10, 12));
    ASSERT_TRUE(shape);
    const float m = maxObjectSize * (12.0f / 1080);
    const float width = expectedSize(m, 0.5f), height = expectedSize(m, 0.25f);
    ASSERT_LT(width, 2);
    ASSERT_LT(height, 2);
    EXPECT_EQ(shape->enclosingRectOfObject(),
              NSMakeRect((10 - width) * 0.75f, (12 - height) * 0.75f, 2, 2));
    EXPECT_EQ(shape->xVelocity(), expectedVelocity(1, 10));
    EXPECT_EQ(shape->objectLifetimeRect(), NSMakeRect(-2, -2, 14, 16));
}

TEST(OnScreenObjectQEN, VelocityFractionsOfNoughtAHalfAndOneDriftLeftNotAtAllAndRight) {
    ScopedOverride<NSScreen::Source> screens(screensOfSizes({{1280, 720}}));
    // A fortieth of the view's width (or height) per frame, either way.
    const struct {
        float u;
        float x, y;
    } cases[] = {{0, -1280.0f / 40, -720.0f / 40}, {0.5f, 0, 0}, {1, 1280.0f / 40, 720.0f / 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        FractionSource source({0, 0, 0, 0, 0, 0, 0, 0, c.u, c.u});
        const auto shape = OnScreenObjectQEN::make<OnScreenObjectQEN>(NSMakeRect(0, 0, 1280, 720));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->xVelocity(), c.x);
        EXPECT_EQ(shape->yVelocity(), c.y);
    }
}

/// A shape placed and driven by hand, which counts the calls that move makes of prepareToDie.
class PlacedShape : public OnScreenObjectQEN {
  public:
    void place(NSRect rect, float xVelocity, float yVelocity) {
        enclosingRectOfObject_ = rect;
        xVelocity_ = xVelocity;
        yVelocity_ = yVelocity;
    }
    void prepareToDie() override {
        ++preparations;
        OnScreenObjectQEN::prepareToDie();
    }
    int preparations = 0;
};

std::shared_ptr<PlacedShape> placedShape(NSRect frame, NSRect rect, float dx, float dy) {
    ScopedOverride<NSScreen::Source> screens(screensOfSizes({{1920, 1080}}));
    FractionSource source(std::vector<float>(10, 0.5f));
    auto shape = OnScreenObjectQEN::make<PlacedShape>(frame);
    shape->place(rect, dx, dy);
    shape->updateRectOfEnclosingView(frame);
    return shape;
}

TEST(OnScreenObjectQEN, MoveDriftsAndPreparesToDieOnceTheShapeNoLongerMeetsItsLifetimeRect) {
    // The lifetime rectangle of a 10x20 shape in a 100x50 view: (-10, -20) to (110, 70).
    struct Case {
        std::string name;
        NSPoint from;
        NSPoint velocity;
        bool dies;
    };
    const Case cases[] = {
        {"inside", {50, 20}, {3, -2}, false},
        {"overlapping the left end", {-21, 0}, {1.5f, 0}, false},
        {"touching the left end", {-21, 0}, {1, 0}, true},
        {"touching the right end", {100, 0}, {10, 0}, true},
        {"past the right end", {100, 0}, {15, 0}, true},
        {"just short of the right end", {100, 0}, {9.5f, 0}, false},
        {"touching the top", {0, 60}, {0, 10}, true},
        {"below the bottom", {0, -30}, {0, -15}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shape =
            placedShape(NSMakeRect(0, 0, 100, 50), NSMakeRect(c.from.x, c.from.y, 10, 20),
                        c.velocity.x, c.velocity.y);
        ASSERT_EQ(shape->objectLifetimeRect(), NSMakeRect(-10, -20, 120, 90));
        shape->move();
        EXPECT_EQ(shape->enclosingRectOfObject().origin,
                  (NSPoint{c.from.x + c.velocity.x, c.from.y + c.velocity.y}));
        EXPECT_EQ(shape->readyToDie(), c.dies);
        EXPECT_EQ(shape->preparations, c.dies ? 1 : 0) << "move did not reach the replacement";
    }
}

TEST(OnScreenObjectQEN, StaysReadyToDieWhenItComesBackAndMoveGoesOnWorking) {
    const auto shape = placedShape(NSMakeRect(0, 0, 100, 50), NSMakeRect(105, 0, 10, 20), 10, 0);
    shape->move();
    ASSERT_TRUE(shape->readyToDie());
    shape->place(NSMakeRect(115, 0, 10, 20), -20, 0);
    shape->move();
    EXPECT_EQ(shape->enclosingRectOfObject().origin.x, 95);
    EXPECT_TRUE(shape->readyToDie());
    EXPECT_EQ(shape->preparations, 1) << "back inside, nothing prepares it again";
}

TEST(OnScreenObjectQEN, UpdateRectOfEnclosingViewGrowsTheNewRectByTheCurrentSize) {
    const auto shape = placedShape(NSMakeRect(0, 0, 100, 50), NSMakeRect(0, 0, 7, 3), 0, 0);
    shape->updateRectOfEnclosingView(NSMakeRect(10, 20, 300, 200));
    EXPECT_EQ(shape->rectOfEnclosingView(), NSMakeRect(10, 20, 300, 200));
    EXPECT_EQ(shape->objectLifetimeRect(), NSMakeRect(3, 17, 314, 206));
}

}  // namespace

}  // namespace kit::test
