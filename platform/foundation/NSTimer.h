#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/foundation/NSObject.h"
#include "platform/foundation/RunLoop.h"

/// A handle to a timer on a run loop. The handle owns nothing: the loop keeps a scheduled
/// timer alive until it is invalidated (or, if it does not repeat, until it has fired). A
/// timer never calls a target that has been destroyed: it is dropped instead.
class NSTimer {
  public:
    /// A handle that names no timer; invalidating it does nothing.
    NSTimer() = default;

    /// Schedules a timer on the calling thread's run loop that calls (target.*selector)(timer)
    /// `interval` seconds from now and, if it repeats, every `interval` seconds after that.
    /// An interval below 0.1 ms (zero, negative or NaN included) is taken as 0.1 ms, so that
    /// no timer can keep the loop firing without end.
    template <class Target>
    static NSTimer scheduledTimerWithTimeInterval(double interval, Target& target,
                                                  void (Target::*selector)(const NSTimer&),
                                                  std::any userInfo, bool repeats) {
        Target* object = &target;
        return schedule(
            interval, target.lifetime(),
            [object, selector](const NSTimer& timer) { (object->*selector)(timer); },
            std::move(userInfo), repeats);
    }

    /// Stops the timer for good. Harmless on a timer already invalidated, or on no timer.
    void invalidate() const;
    /// True while the timer is scheduled.
    bool isValid() const;
    /// The interval it fires at, in seconds (0 for no timer).
    double timeInterval() const;
    /// The user information it was scheduled with (empty for no timer).
    std::any userInfo() const;

  private:
    static NSTimer schedule(double interval, std::weak_ptr<const void> targetLifetime,
                            std::function<void(const NSTimer&)> fire, std::any userInfo,
                            bool repeats);
    explicit NSTimer(std::weak_ptr<kit::RunLoop::Timer> timer) : timer_(std::move(timer)) {}

    std::weak_ptr<kit::RunLoop::Timer> timer_;
};
