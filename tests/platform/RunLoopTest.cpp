#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSTimer.h"
#include "platform/foundation/RunLoop.h"

namespace kit::test {

namespace {

// A timer target that logs each firing as "name@time".
class Target : public NSObject {
  public:
    Target(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void fired(const NSTimer&) {
        log_.push_back(name_ + "@" + std::to_string(RunLoop::current().now() - origin));
    }
    static inline Nanoseconds origin = 0;

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

class RunLoopTest : public ::testing::Test {
  protected:
    RunLoop& loop = RunLoop::current();
    Nanoseconds t0 = loop.now();
    std::vector<std::string> log;
    void SetUp() override { Target::origin = t0; }
    void TearDown() override { EXPECT_EQ(loop.scheduledCount(), 0u) << "a timer was left behind"; }
};

TEST_F(RunLoopTest, FiresInOrderOfDueTimeAndTiesInOrderOfScheduling) {
    Target a("a", log), b("b", log), c("c", log);
    const NSTimer ta = NSTimer::scheduledTimerWithTimeInterval(0.2, a, &Target::fired, {}, true);
    const NSTimer tb = NSTimer::scheduledTimerWithTimeInterval(0.1, b, &Target::fired, {}, true);
    const NSTimer tc = NSTimer::scheduledTimerWithTimeInterval(0.2, c, &Target::fired, {}, false);
    loop.advanceTo(t0 + 400'000'000);
    // Each firing is reported at the clock's time, which the whole advance sets at once.
    EXPECT_EQ(log,
              (std::vector<std::string>{"b@400000000", "a@400000000", "b@400000000", "c@400000000",
                                        "b@400000000", "a@400000000", "b@400000000"}));
    EXPECT_FALSE(tc.isValid()) << "a one-shot timer ends after it fired";
    ta.invalidate();
    tb.invalidate();
}

TEST_F(RunLoopTest, DueTimesAreComputedNotAccumulated) {
    Target a("a", log);
    const NSTimer timer = NSTimer::scheduledTimerWithTimeInterval(0.1, a, &Target::fired, {}, true);
    // Adding 0.1 s a million times in doubles drifts; k * 0.1 * 1e9 rounded does not.
    for (Nanoseconds k = 1; k <= 1'000'000; ++k) {
        const Nanoseconds due = t0 + k * 100'000'000;
        loop.advanceTo(due - 1);
        ASSERT_EQ(log.size(), static_cast<std::size_t>(k - 1)) << "fired early at " << k;
        loop.advanceTo(due);
        ASSERT_EQ(log.size(), static_cast<std::size_t>(k)) << "not fired on time at " << k;
    }
    timer.invalidate();
}

TEST_F(RunLoopTest, SkippingMissedFiringsAfterAStallFiresOnce) {
    Target a("a", log);
    const NSTimer timer = NSTimer::scheduledTimerWithTimeInterval(0.1, a, &Target::fired, {}, true);
    loop.advanceTo(t0 + 1'050'000'000, true);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(loop.nextDueTime(), t0 + 1'100'000'000);
    timer.invalidate();
}

TEST_F(RunLoopTest, InvalidatingIsFinalAndHarmlessTwice) {
    Target a("a", log);
    const NSTimer timer = NSTimer::scheduledTimerWithTimeInterval(0.1, a, &Target::fired, {}, true);
    EXPECT_TRUE(timer.isValid());
    timer.invalidate();
    timer.invalidate();
    NSTimer().invalidate();
    EXPECT_FALSE(timer.isValid());
    loop.advanceTo(t0 + 1'000'000'000);
    EXPECT_TRUE(log.empty());
}

TEST_F(RunLoopTest, ATimerNeverCallsADestroyedTarget) {
    NSTimer timer;
    {
        Target gone("gone", log);
        timer = NSTimer::scheduledTimerWithTimeInterval(0.1, gone, &Target::fired, {}, true);
    }
    loop.advanceTo(t0 + 1'000'000'000);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(timer.isValid());
}

TEST_F(RunLoopTest, ATargetMayInvalidateItsTimerWhileItFires) {
    struct SelfStopping : NSObject {
        int firings = 0;
        void fired(const NSTimer& timer) {
            ++firings;
            timer.invalidate();
        }
    } target;
    NSTimer::scheduledTimerWithTimeInterval(0.1, target, &SelfStopping::fired, {}, true);
    loop.advanceTo(t0 + 1'000'000'000);
    EXPECT_EQ(target.firings, 1);
}

TEST_F(RunLoopTest, AnIntervalOfNothingCannotSpinTheLoop) {
    Target a("a", log);
    const NSTimer timer = NSTimer::scheduledTimerWithTimeInterval(0, a, &Target::fired, {}, true);
    EXPECT_EQ(timer.timeInterval(), 0.0001);
    loop.advanceTo(t0 + 1'000'000);
    EXPECT_EQ(log.size(), 10u);
    timer.invalidate();
}

}  // namespace

}  // namespace kit::test
