#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

/// A moment or a span on a run loop's clock, in whole nanoseconds.
using Nanoseconds = std::int64_t;

/// A moment later than any the clock can reach.
inline constexpr Nanoseconds neverDue = std::numeric_limits<Nanoseconds>::max();

/// The shortest interval that timers and animations run at, in seconds (0.1 ms). A shorter
/// one (zero, negative or NaN included) is taken as this, so that nothing can keep a loop
/// firing without end.
inline constexpr double shortestInterval = 0.0001;

/// `count` intervals of `seconds` as round(count * seconds * 1e9) ns: computed from the
/// count every time, never by adding intervals up. neverDue where that no longer fits.
Nanoseconds intervalsInNanoseconds(std::int64_t count, double seconds);

/// The timers of one thread. The thread's host drives it: it moves the clock and asks for the
/// timers that are due to fire between its own calls, so a timer never fires inside a frame
/// or a drawing pass.
///
/// Due times are computed, never accumulated: a repeating timer scheduled at s with interval
/// i is due at s + round(k * i * 1e9) ns for its k-th firing. Timers due at the same moment
/// fire in the order they were scheduled.
class RunLoop {
  public:
    /// What the loop keeps of one scheduled timer (platform/foundation/RunLoopTimer.h).
    struct Timer;

    /// The calling thread's run loop.
    static RunLoop& current();

    /// The loop's clock. It starts at 0 and moves only by advanceTo.
    Nanoseconds now() const { return now_; }

    /// Moves the clock forward to `time` (never back) and fires every timer due at or before
    /// it, in order of due time. With skipMissed, a repeating timer that fell more than one
    /// interval behind fires once and carries on from its next due time after `time`, as
    /// after a stall of a real-time host; otherwise every missed firing is made up, in order.
    void advanceTo(Nanoseconds time, bool skipMissed = false);

    /// The due time of the earliest scheduled timer, if any.
    std::optional<Nanoseconds> nextDueTime() const;

    /// How many timers are scheduled.
    std::size_t scheduledCount() const { return timers_.size(); }

    /// Adds the timer to the loop, after every timer scheduled before it; the loop keeps it
    /// until it is removed or, if it does not repeat, until it has fired.
    void schedule(const std::shared_ptr<Timer>& timer);
    /// Takes the timer off the loop; harmless on one that is not scheduled.
    void remove(const Timer* timer);
    /// True while the timer is scheduled on this loop.
    bool isScheduled(const Timer* timer) const;

  private:
    std::shared_ptr<Timer> earliestDue(Nanoseconds time) const;

    Nanoseconds now_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace kit
