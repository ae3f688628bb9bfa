#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>

#include "Lumivex/LumivexView.h"
#include "Screen Savers/Quenridge/BISPolygonQEN.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

TEST(CalculateTestPolygon, IsLumivexsPolygonBitForBitAndWritesNoLog) {
    ScratchDirectory directory;
    ScopedCurrentDirectory inside(directory.path());
    const auto lumivex = NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(lumivex);
    ASSERT_TRUE(std::filesystem::remove(directory / "Lumivex.txt"));

    const BISPolygonQEN shape;
    const NSBezierPath path = shape.calculateTestPolygon();
    EXPECT_FALSE(std::filesystem::exists(directory / "Lumivex.txt"));

    const NSBezierPath& expected = lumivex->polygon();
    ASSERT_EQ(path.elementCount(), 9u);
    ASSERT_EQ(path.elementCount(), expected.elementCount());
    for (std::size_t i = 0; i < path.elementCount(); ++i) {
        SCOPED_TRACE(i);
        const NSBezierPathElement &a = path.elements()[i], &b = expected.elements()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.point.x), std::bit_cast<std::uint32_t>(b.point.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.point.y), std::bit_cast<std::uint32_t>(b.point.y));
    }
}

}  // namespace

}  // namespace kit::test
