#include "platform/foundation/NSTimer.h"

#include "platform/foundation/RunLoopTimer.h"

NSTimer NSTimer::schedule(double interval, std::weak_ptr<const void> targetLifetime,
                          std::function<void(const NSTimer&)> fire, std::any userInfo,
                          bool repeats) {
    if (!(interval >= kit::shortestInterval)) interval = kit::shortestInterval;
    kit::RunLoop& loop = kit::RunLoop::current();
    // Each firing hands the target a handle to its timer.
    auto call = [fire = std::move(fire)](const std::weak_ptr<kit::RunLoop::Timer>& timer) {
        fire(NSTimer(timer));
    };
    auto timer = std::make_shared<kit::RunLoop::Timer>(
        kit::RunLoop::Timer{&loop, interval, loop.now(), 0, repeats, 0, std::move(targetLifetime),
                            std::move(call), std::move(userInfo)});
    loop.schedule(timer);
    return NSTimer(timer);
}

void NSTimer::invalidate() const {
    if (const auto timer = timer_.lock()) timer->loop->remove(timer.get());
}

bool NSTimer::isValid() const {
    const auto timer = timer_.lock();
    return timer && timer->loop->isScheduled(timer.get());
}

double NSTimer::timeInterval() const {
    const auto timer = timer_.lock();
    return timer ? timer->interval : 0;
}

std::any NSTimer::userInfo() const {
    const auto timer = timer_.lock();
    return timer ? timer->userInfo : std::any();
}
