#include <gtest/gtest.h>

#include <cmath>

#include "drawing/NSAffineTransform.h"

namespace kit::test {

namespace {

TEST(NSAffineTransform, TranslateThenRotateTurnsAboutTheOriginThenMoves) {
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint({0, 30});
    path.lineToPoint({25.980762f, -15});
    path.lineToPoint({-25.980762f, -15});
    path.closePath();
    const NSBezierPath original = path;

    const double x = 400.5, y = 300.25, a = 0.7;
    NSAffineTransform transform = NSAffineTransform::transform();
    transform.translateXBy(x, y);
    transform.rotateByRadians(a);
    const NSBezierPath moved = transform.transformBezierPath(path);

    EXPECT_EQ(path, original) << "the argument must stay unchanged";
    ASSERT_EQ(moved.elementCount(), path.elementCount());
    for (std::size_t i = 0; i < path.elementCount(); ++i) {
        const NSBezierPathElement& in = path.elements()[i];
        const NSBezierPathElement& out = moved.elements()[i];
        EXPECT_EQ(out.kind, in.kind);
        if (in.kind == NSBezierPathElement::Kind::closePath) continue;
        const double p = in.point.x, q = in.point.y;
        EXPECT_EQ(out.point.x, static_cast<float>(p * std::cos(a) - q * std::sin(a) + x));
        EXPECT_EQ(out.point.y, static_cast<float>(p * std::sin(a) + q * std::cos(a) + y));
    }
}

TEST(NSAffineTransform, QuarterTurnIsCounterClockwise) {
    NSAffineTransform transform = NSAffineTransform::transform();
    transform.rotateByRadians(std::acos(-1.0) / 2);
    const NSPoint p = transform.transformPoint({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-7);
    EXPECT_FLOAT_EQ(p.y, 1);
}

TEST(NSAffineTransform, IdentityKeepsEveryBit) {
    const NSPoint p{127.76144f, 227.95651f};
    EXPECT_EQ(NSAffineTransform::transform().transformPoint(p), p);
}

}  // namespace

}  // namespace kit::test
