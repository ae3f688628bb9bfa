#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/foundation/UnitRandom.h"

namespace kit::test {

namespace {

TEST(UnitRandom, ConvertsInSinglePrecisionSoTheLargestValueGivesExactlyOne) {
    struct Case {
        long raw;
        float fraction;
    };
    const Case cases[] = {
        {0, 0.0f},
        {1, 0x1p-31f},
        {1L << 30, 0.5f},
        // From 2^30 up the conversion rounds to a multiple of 128: the top 64 values, the
        // halfway one included (ties to even), become 2^31.
        {2147483647, 1.0f},
        {2147483584, 1.0f},
        {2147483583, 0x1.fffffep-1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        ScopedOverride<RandomSource> source([&] { return c.raw; });
        EXPECT_EQ(unitRandomFraction(), c.fraction);
    }
}

TEST(UnitRandom, DefaultsToRandomAndComesBackAfterAnOverride) {
    srandom(7);
    std::vector<long> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(random());

    srandom(7);
    EXPECT_EQ(unitRandomFraction(), static_cast<float>(expected[0]) * 0x1p-31f);
    {
        ScopedOverride<RandomSource> source([] { return 0L; });
        EXPECT_EQ(unitRandomFraction(), 0.0f);
        ScopedOverride<RandomSource> inner([] { return 1L << 30; });
        EXPECT_EQ(unitRandomFraction(), 0.5f);
    }
    EXPECT_EQ(unitRandomFraction(), static_cast<float>(expected[1]) * 0x1p-31f)
        << "the override took a value of random(), or was not removed";
}

}  // namespace

}  // namespace kit::test
