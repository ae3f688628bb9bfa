#include <gtest/gtest.h>

#include "platform/foundation/NSDateFormatter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/UtcMoment.h"

namespace kit::test {

namespace {

using namespace std::chrono;

constexpr const char* millidateFormat = "%Y-%1m-%1d %H:%M:%S.%F %z";

struct DateCase {
    const char* zone;
    system_clock::time_point moment;
    const char* expected;
};

TEST(NSDateFormatter, FormatsTheMillisecondFormatInTheLocalZone) {
    const DateCase cases[] = {
        // 05:06:07.007 local, five hours west of GMT.
        {"XST5", utcMoment(2026, 3, 4, 10, 6, 7, 7000), "2026-3-4 05:06:07.007 -0500"},
        // The same local reading five and a half hours east of GMT.
        {"XET-5:30", utcMoment(2026, 3, 3, 23, 36, 7, 7000), "2026-3-4 05:06:07.007 +0530"},
        // Fractions of a millisecond are dropped, never rounded up to 1000.
        {"UTC0", utcMoment(2026, 12, 31, 23, 59, 59, 999999), "2026-12-31 23:59:59.999 +0000"},
        {"UTC0", utcMoment(2000, 1, 1, 0, 0, 0, 0), "2000-1-1 00:00:00.000 +0000"},
        // Before 1970 the milliseconds still count forward within the second.
        {"UTC0", utcMoment(1969, 12, 31, 23, 59, 59, 250000), "1969-12-31 23:59:59.250 +0000"},
    };
    const auto formatter = NSDateFormatter::initWithDateFormat(millidateFormat, false);
    ASSERT_TRUE(formatter);
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(formatter->stringFromDate(NSDate(c.moment)), c.expected);
    }
}

TEST(NSDateFormatter, IsNotStrftime) {
    ScopedTimeZone zone("UTC0");
    const auto formatter = NSDateFormatter::initWithDateFormat("%F|%m/%d|%%|%q|%", false);
    ASSERT_TRUE(formatter);
    EXPECT_EQ(formatter->stringFromDate(NSDate(utcMoment(2026, 2, 5, 0, 0, 0, 42000))),
              "042|02/05|%|%q|%");
}

TEST(NSDate, TakesTheMomentFromAnInstalledClock) {
    const auto fixed = utcMoment(2026, 1, 2, 3, 4, 5, 0);
    {
        ScopedOverride<NSDate::Clock> clock([&] { return fixed; });
        EXPECT_EQ(NSDate::date().moment(), fixed);
    }
    EXPECT_NE(NSDate::date().moment(), fixed);
}

}  // namespace

}  // namespace kit::test
