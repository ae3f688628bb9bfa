#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tools/saver-host/FrameSchedule.h"

namespace kit::test {

namespace {

TEST(FrameSchedule, AfterAStallTheNextFrameIsTheFirstDueLaterAndNoneIsRunTwice) {
    const FrameSchedule schedule(1.0 / 60);  // frames at 16666667, 33333333, 50000000, ...
    struct Case {
        std::int64_t ran;
        Nanoseconds now;
        std::int64_t next;
    };
    const std::vector<Case> cases = {
        {1, 16'666'667, 2},      // on time
        {1, 20'000'000, 2},      // a little late: frame 2 is still ahead
        {1, 33'333'333, 3},      // frame 2 is due this very nanosecond: it is skipped
        {1, 1'000'000'000, 61},  // a stall of a second skips 59 frames
        {3, 33'333'333, 4},      // a frame run early never moves back
        {0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(schedule.nextFrameAfter(c.ran, c.now), c.next)
            << "after frame " << c.ran << " at " << c.now;
        EXPECT_GT(schedule.dueTime(c.next), c.now);
    }
}

TEST(FrameSchedule, IntervalsThatCouldSpinTheHostOrOverflowTheClockAreBounded) {
    struct Case {
        double interval;
        double used;
    };
    const std::vector<Case> cases = {
        {0, 0.0001},
        {-1, 0.0001},
        {std::nan(""), 0.0001},
        {1e-9, 0.0001},
        {std::numeric_limits<double>::infinity(), 3600},
        {1.0 / 30, 1.0 / 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameSchedule(c.interval).interval(), c.used) << c.interval;
    }
    EXPECT_EQ(FrameSchedule(3600).dueTime(1'000'000'000'000), FrameSchedule::never);
}

}  // namespace

}  // namespace kit::test
