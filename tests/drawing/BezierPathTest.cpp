#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <thread>

#include "drawing/GraphicsContext.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "drawing/OperationList.h"
#include "tests/support/DrawnOps.h"
#include "tests/support/PathParsing.h"

namespace kit::test {

namespace {

using Kind = NSBezierPathElement::Kind;

TEST(NSBezierPath, KeepsEveryElementAsPassedHoweverClose) {
    const NSPoint start{1.0f, 1.0f};
    const NSPoint hair{std::nextafter(1.0f, 2.0f), 1.0f};
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint(start);
    path.lineToPoint(start);  // a segment of length zero
    path.lineToPoint(hair);
    path.closePath();
    path.closePath();

    const std::vector<NSBezierPathElement> expected{{Kind::moveTo, start},
                                                    {Kind::lineTo, start},
                                                    {Kind::lineTo, hair},
                                                    {Kind::closePath, {}},
                                                    {Kind::closePath, {}}};
    EXPECT_EQ(path.elements(), expected);
}

TEST(NSBezierPath, DescriptionOfAnEmptyPath) {
    EXPECT_EQ(NSBezierPath::bezierPath().description(),
              "Path: 0 elements, bounds {{0, 0}, {0, 0}}");
}

TEST(NSBezierPath, DescriptionListsBoundsThenElementsWithoutTrailingLineFeed) {
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint({100, 100});
    path.lineToPoint({100, 200});
    path.lineToPoint({200.5f, -0.25f});
    path.closePath();
    EXPECT_EQ(path.description(),
              "Path: 4 elements, bounds {{100, -0.25}, {100.5, 200.25}}\n"
              "  moveto 100 100\n"
              "  lineto 100 200\n"
              "  lineto 200.5 -0.25\n"
              "  closepath");
}

TEST(NSBezierPath, DescriptionReadsBackToTheSameBits) {
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint({0.1f, 1e-30f});
    path.lineToPoint({3.4028235e38f, -7.0e-45f});
    path.lineToPoint({std::nextafter(0.1f, 1.0f), 16777217.0f});
    path.closePath();
    const auto parsed = parsePathDescription(path.description());
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->elementCount(), path.elementCount());
    for (std::size_t i = 0; i < path.elementCount(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(parsed->elements()[i].point.x),
                  std::bit_cast<std::uint32_t>(path.elements()[i].point.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(parsed->elements()[i].point.y),
                  std::bit_cast<std::uint32_t>(path.elements()[i].point.y));
    }
}

// Outside a pass, drawing reaches no backend: neither that of a pass which has ended nor
// that of a pass running on another thread.
TEST(NSBezierPath, DrawingOutsideAPassReachesNoBackend) {
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint({0, 0});
    path.lineToPoint({1, 1});
    const auto drawEverything = [&] {
        NSColor::cyanColor().set();
        path.stroke();
        path.fill();
        NSBezierPath::fillRect(NSMakeRect(0, 0, 1, 1));
    };
    drawEverything();  // before any pass at all

    OperationList ended;
    { const GraphicsContext context(ended); }
    drawEverything();
    EXPECT_TRUE(ended.operations().empty())
        << ended.operations().size() << " operations after the pass ended";

    OperationList running;
    const GraphicsContext context(running);
    std::thread(drawEverything).join();
    EXPECT_TRUE(running.operations().empty())
        << running.operations().size() << " operations from another thread";
    drawEverything();
    EXPECT_EQ(running.operations().size(), 4u) << "the pass's own thread draws into it";
}

}  // namespace

}  // namespace kit::test
