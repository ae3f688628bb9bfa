#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/platform/probe/ProbeView.h"
#include "tools/saver-host/HeadlessRun.h"
#include "tools/saver-host/HostError.h"

namespace kit::test {

namespace {

// Runs the probe headless. Every log entry carries its time on the host's clock: the run
// loop's, less where it stood at the start (earlier tests of this thread moved it).
class HeadlessClock : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    std::vector<double> timerIntervals = {0.1};
    double interval = 1.0 / 60;
    int redrawEvery = 0;
    bool logCalls = true;
    std::ostringstream recording;

    std::vector<std::string> run(HeadlessSettings settings) {
        const Nanoseconds origin = RunLoop::current().now();
        std::vector<std::string> raw;
        PassOutput output({.record = &recording});
        runHeadless(
            [&](NSRect frame, bool preview) {
                SaverViewPointer view(NSView::make<ProbeView>(frame, preview).release());
                auto& probe = static_cast<ProbeView&>(*view);
                probe.timerIntervals = timerIntervals;
                probe.redrawEvery = redrawEvery;
                probe.setAnimationTimeInterval(interval);
                if (logCalls) probe.log = &raw;
                raw.push_back(probe.surroundings());
                return view;
            },
            settings, output, [] { return false; });
        for (const std::string& entry : raw) {
            const std::size_t at = entry.rfind('@');
            log.push_back(at == std::string::npos
                              ? entry
                              : entry.substr(0, at + 1) +
                                    std::to_string(std::stoll(entry.substr(at + 1)) - origin));
        }
        EXPECT_EQ(RunLoop::current().scheduledCount(), 0u) << "a timer outlived the run";
        return log;
    }

    /// The last line of the recording.
    std::string lastPass() const {
        const std::string text = recording.str();
        const std::size_t start = text.rfind('\n', text.size() - 2);
        return text.substr(start == std::string::npos ? 0 : start + 1);
    }
};

TEST_F(HeadlessClock, TimersFireBeforeTheFrameTheyAreDueByTiesInSchedulingOrder) {
    timerIntervals = {0.1, 0.05};
    HeadlessSettings settings;
    settings.size = {640, 480};
    settings.frames = 12;
    EXPECT_EQ(run(settings),
              (std::vector<std::string>{
                  "frame 0,0,640,480 screens 0,0,640,480",
                  "draw@0",
                  "start@0",
                  "frame1@16666667",
                  "frame2@33333333",
                  "timer1@50000000",
                  "frame3@50000000",
                  "draw@50000000",
                  "frame4@66666667",
                  "frame5@83333333",
                  // Frame 6 is due at round(6 × (1/60) × 1e9) = 100000000 exactly, with both
                  // timers: they fire first, in the order they were scheduled.
                  "timer0@100000000",
                  "timer1@100000000",
                  "frame6@100000000",
                  "draw@100000000",
                  "frame7@116666667",
                  "frame8@133333333",
                  "timer1@150000000",
                  "frame9@150000000",
                  "draw@150000000",
                  "frame10@166666667",
                  "frame11@183333333",
                  "timer0@200000000",
                  "timer1@200000000",
                  "frame12@200000000",
                  "draw@200000000",
                  "stop@200000000",
                  "teardown@200000000",
              }));
}

TEST_F(HeadlessClock, AStoppedAnimationsTimerNeverFiresAndNoFrameRunsPastTheLimit) {
    HeadlessSettings settings;
    settings.frames = 5;  // the 0.1 s timer would first fire before frame 6
    run(settings);
    EXPECT_EQ(log.back(), "teardown@83333333");
    EXPECT_EQ(log[log.size() - 2], "stop@83333333");
    for (const std::string& entry : log) EXPECT_EQ(entry.find("timer"), std::string::npos);
}

TEST_F(HeadlessClock, FramesComeAtTheIntervalTheViewSet) {
    struct Case {
        double interval;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {0.25, {"frame1@250000000", "frame2@500000000", "frame3@750000000"}},
        {0.03333333333333333, {"frame1@33333333", "frame2@66666667", "frame3@100000000"}},
        {0.3, {"frame1@300000000", "frame2@600000000", "frame3@900000000"}},
    };
    for (const Case& c : cases) {
        log.clear();
        timerIntervals = {};
        interval = c.interval;
        HeadlessSettings settings;
        settings.frames = 3;
        run(settings);
        std::vector<std::string> frames;
        for (const std::string& entry : log) {
            if (entry.starts_with("frame") && entry.find('@') != std::string::npos) {
                frames.push_back(entry);
            }
        }
        EXPECT_EQ(frames, c.frames) << "interval " << c.interval;
    }
}

TEST_F(HeadlessClock, DueTimesAreComputedSoFrame600000LandsOnTheTimersHundredThousandthFiring) {
    // Adding 1/60 up 600 000 times would give 9999.99999993863 s, and adding whole
    // nanoseconds 10000.0002 s; computed, frame 600 000 and the 100 000th firing of the
    // 0.1 s timer are both due at 10 000 s, so the timer has fired 100 000 times by then.
    // (The probe draws its counts as fillRect x and y: 6e+05 and 1e+05 in shortest form.)
    redrawEvery = 600'000;
    logCalls = false;
    HeadlessSettings settings;
    settings.frames = 600'000;
    run(settings);
    EXPECT_EQ(lastPass(),
              "{\"pass\":100000,\"time\":10000,\"rect\":[0,0,1280,720],\"ops\":[[\"color\",0,0,0,"
              "1],[\"fillRect\",0,0,1280,720],[\"color\",0,1,1,1],[\"fillRect\",6e+05,1e+05,1,"
              "1]]}\n");
}

TEST_F(HeadlessClock, TheViewSeesItsFramePreviewFlagAndTheScreensGiven) {
    struct Case {
        NSSize size;
        bool preview;
        std::vector<NSSize> screens;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{1280, 720}, false, {}, "frame 0,0,1280,720 screens 0,0,1280,720"},
        {{320, 200}, true, {}, "frame 0,0,320,200 preview screens 0,0,320,200"},
        {{320, 200},
         false,
         {{800, 600}, {1024, 768}},
         "frame 0,0,320,200 screens 0,0,800,600 800,0,1024,768"},
    };
    for (const Case& c : cases) {
        log.clear();
        HeadlessSettings settings;
        settings.size = c.size;
        settings.preview = c.preview;
        settings.screens = c.screens;
        settings.frames = 0;
        run(settings);
        EXPECT_EQ(log.front(), c.expected);
    }
}

TEST(HeadlessRun, AStopRequestEndsTheRunWithStopAndTeardownBeforeTheNextFrame) {
    std::vector<std::string> log;
    int asked = 0;
    PassOutput output({});
    const std::int64_t frames = runHeadless(
        [&](NSRect frame, bool preview) {
            SaverViewPointer view(NSView::make<ProbeView>(frame, preview).release());
            static_cast<ProbeView&>(*view).log = &log;
            return view;
        },
        HeadlessSettings{}, output, [&] { return ++asked > 3; });
    EXPECT_EQ(frames, 3);
    ASSERT_GE(log.size(), 2u);
    EXPECT_TRUE(log[log.size() - 2].starts_with("stop@"));
    EXPECT_TRUE(log.back().starts_with("teardown@"));
    EXPECT_EQ(RunLoop::current().scheduledCount(), 0u);
}

// Takes `room` bytes, then refuses every write, as a full disk or a closed pipe does.
class FillingBuffer : public std::streambuf {
  public:
    explicit FillingBuffer(std::streamsize room) : room_(room) {}

  protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        const std::streamsize taken = std::min(count, room_);
        room_ -= taken;
        return taken;
    }
    int_type overflow(int_type c) override {
        return xsputn(nullptr, 1) == 1 ? traits_type::not_eof(c) : traits_type::eof();
    }

  private:
    std::streamsize room_;
};

TEST(HeadlessRun, ARecordingThatCannotBeWrittenEndsTheRunWithStopAndTeardown) {
    std::vector<std::string> log;
    FillingBuffer filling(1000);  // a few passes of the probe's
    std::ostream recording(&filling);
    PassOutput output({.record = &recording});
    try {
        static_cast<void>(runHeadless(
            [&](NSRect frame, bool preview) {
                SaverViewPointer view(NSView::make<ProbeView>(frame, preview).release());
                static_cast<ProbeView&>(*view).log = &log;
                return view;
            },
            HeadlessSettings{}, output, [] { return false; }));
        FAIL() << "the run went on";
    } catch (const HostError& error) {
        EXPECT_EQ(error.status(), ExitStatus::failed);
    }
    ASSERT_GE(log.size(), 3u);
    EXPECT_TRUE(log[log.size() - 2].starts_with("stop@")) << log[log.size() - 2];
    EXPECT_TRUE(log.back().starts_with("teardown@"));
    EXPECT_EQ(RunLoop::current().scheduledCount(), 0u);
}

}  // namespace

}  // namespace kit::test
