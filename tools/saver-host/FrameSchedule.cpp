#include "tools/saver-host/FrameSchedule.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr double longestInterval = 3600;
}  // namespace

FrameSchedule::FrameSchedule(double interval)
    : interval_(std::isnan(interval) ? shortestInterval
                                     : std::clamp(interval, shortestInterval, longestInterval)) {}

Nanoseconds FrameSchedule::dueTime(std::int64_t frame) const {
    return intervalsInNanoseconds(frame, interval_);
}

std::int64_t FrameSchedule::nextFrameAfter(std::int64_t frame, Nanoseconds now) const {
    std::int64_t next = frame + 1;
    if (dueTime(next) > now) return next;
    // Jump close by division, then settle on the exact frame by the due times themselves.
    next = std::max(next, static_cast<std::int64_t>(static_cast<double>(now) / (interval_ * 1e9)));
    while (next > frame + 1 && dueTime(next - 1) > now) --next;
    while (dueTime(next) <= now) ++next;
    return next;
}

}  // namespace kit
