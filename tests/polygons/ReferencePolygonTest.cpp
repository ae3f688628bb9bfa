#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "polygons/ReferencePolygon.h"
#include "tests/support/PathParsing.h"

namespace kit::test {

namespace {

using Kind = NSBezierPathElement::Kind;

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Built twice, as the app and the saver each build it: every build is a new path of the
// table's bits, whatever was built before.
TEST(ReferencePolygon, EveryBuildHasNineElementsWithTheTableBits) {
    const std::uint32_t expectedBits[8][2] = {
        {0x42FF85D9, 0x4363F4DF}, {0x42C1EC4F, 0x4389ECCA}, {0x42E6E202, 0x43A68794},
        {0x4329490B, 0x43B24098}, {0x4359F29C, 0x43A44402}, {0x4360C8E7, 0x43871A13},
        {0x4338A5EB, 0x43617198}, {0x42FF85DB, 0x4363F4DE},
    };
    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        const NSBezierPath path = reference_polygon::path();
        ASSERT_EQ(path.elementCount(), 9u);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("vertex " + std::to_string(i));
            const NSBezierPathElement& e = path.elements()[i];
            EXPECT_EQ(e.kind, i == 0 ? Kind::moveTo : Kind::lineTo);
            EXPECT_EQ(bits(e.point.x), expectedBits[i][0]);
            EXPECT_EQ(bits(e.point.y), expectedBits[i][1]);
        }
        EXPECT_EQ(path.elements()[8].kind, Kind::closePath);
    }
}

TEST(ReferencePolygon, LastVertexStaysAHairFromTheFirst) {
    const NSBezierPath path = reference_polygon::path();
    const NSPoint first = path.elements()[0].point, last = path.elements()[7].point;
    EXPECT_EQ(last.x - first.x, std::ldexp(1.0f, -16));
    EXPECT_EQ(first.y - last.y, std::ldexp(1.0f, -16));
}

TEST(ReferencePolygon, DescriptionGivesBoundsAndParsesBackToTheSameBits) {
    const NSBezierPath path = reference_polygon::path();
    const std::string text = path.description();
    EXPECT_TRUE(text.starts_with(
        "Path: 9 elements, bounds {{96.96154, 225.44373}, {127.823235, 131.06091}}\n"
        "  moveto 127.76142 227.95653\n  lineto 96.96154 275.8499\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\n  lineto 127.76144 227.95651\n  closepath")) << text;

    const auto parsed = parsePathDescription(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->elementCount(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(parsed->elements()[i].kind, path.elements()[i].kind);
        EXPECT_EQ(bits(parsed->elements()[i].point.x), bits(path.elements()[i].point.x));
        EXPECT_EQ(bits(parsed->elements()[i].point.y), bits(path.elements()[i].point.y));
    }
}

}  // namespace

}  // namespace kit::test
