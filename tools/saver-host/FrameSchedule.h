#pragma once

#include <cstdint>

#include "platform/foundation/RunLoop.h"

namespace kit {

/// When the animation frames of a view are due, on a clock in nanoseconds that reads 0 when
/// the animation starts. Frame j (from 1) is due at round(j × I × 1e9): computed from j each
/// time, never accumulated, so frame 600 000 at 1/60 s is due at exactly 10 000 s.
class FrameSchedule {
  public:
    /// A schedule for the view's animation interval in seconds. An interval that is not a
    /// number or is shorter than 0.1 ms is taken as 0.1 ms, and one longer than an hour as an
    /// hour, so that no interval can spin the host or overflow the clock.
    explicit FrameSchedule(double interval);

    /// The interval in use, in seconds.
    double interval() const { return interval_; }

    /// A due time later than any the clock can reach.
    static constexpr Nanoseconds never = neverDue;

    /// When frame j is due; `never` once that no longer fits the clock.
    Nanoseconds dueTime(std::int64_t frame) const;

    /// The first frame after `frame` that is due later than `now`: the next frame to run, so
    /// that a host that fell behind skips ahead rather than running the frames it missed.
    std::int64_t nextFrameAfter(std::int64_t frame, Nanoseconds now) const;

  private:
    double interval_;
};

}  // namespace kit
