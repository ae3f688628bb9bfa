#include <gtest/gtest.h>

#include "platform/foundation/NSString.h"

namespace kit::test {

namespace {

struct Shape {
    std::string description() const { return "a shape"; }
};

TEST(StringWithFormat, ReplacesEachObjectConversionByTheNextDescription) {
    const Shape shape;
    EXPECT_EQ(stringWithFormat("path = %@", shape), "path = a shape");
    EXPECT_EQ(stringWithFormat("%@\n", std::string("2026-1-2 03:04:05.006 +0100")),
              "2026-1-2 03:04:05.006 +0100\n");
    EXPECT_EQ(stringWithFormat("%@ and %@", shape, "text"), "a shape and text");
    EXPECT_EQ(stringWithFormat("100%% %d %@"), "100% %d (null)");
    EXPECT_EQ(stringWithFormat("trailing %", shape), "trailing %");
    EXPECT_EQ(stringWithFormat("Grüße %@", std::string("→ ✓")), "Grüße → ✓");
}

TEST(ObjectRef, DescribesWhateverItRefersTo) {
    const Shape shape;
    const std::string text = "plain";
    EXPECT_EQ(stringWithFormat("%@/%@", ObjectRef(shape), ObjectRef(text)), "a shape/plain");
}

}  // namespace

}  // namespace kit::test
