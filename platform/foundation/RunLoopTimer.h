#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace kit {

/// What the run loop keeps of one scheduled timer.
struct RunLoop::Timer {
    RunLoop* loop;
    double interval;
    Nanoseconds start;
    std::int64_t firings;  // made so far; the next is firing number firings + 1
    bool repeats;
    std::uint64_t sequence;  // order of scheduling, for ties
    std::weak_ptr<const void> targetLifetime;
    /// Called with the timer itself on each firing. The reference is weak: if the callee
    /// removes the timer, the record goes once the call returns.
    std::function<void(const std::weak_ptr<Timer>&)> fire;
    std::any userInfo;

    /// When firing number k (from 1) is due.
    Nanoseconds dueTime(std::int64_t k) const;
    Nanoseconds nextDue() const { return dueTime(firings + 1); }
};

}  // namespace kit
