#include "platform/foundation/NSTimer.h"

#include <algorithm>

#include "platform/foundation/RunLoopTimer.h"

NSTimer NSTimer::schedule(double interval, std::weak_ptr<const void> targetLifetime,
                          std::function<void(const NSTimer&)> fire, std::any userInfo,
                          bool repeats) {
    if (!(interval >= kit::shortestInterval)) interval = kit::shortestInterval;
    kit::RunLoop& loop = kit::RunLoop::current();
    auto timer = std::make_shared<kit::RunLoop::Timer>(
        kit::RunLoop::Timer{&loop, interval, loop.now(), 0, repeats, 0, std::move(targetLifetime),
                            std::move(fire), std::move(userInfo)});
    loop.schedule(timer);
    return NSTimer(timer);
}

void NSTimer::invalidate() const {
    if (const auto timer = timer_.lock()) timer->loop->remove(timer.get());
}

bool NSTimer::isValid() const {
    const auto timer = timer_.lock();
    if (!timer) return false;
    const auto& scheduled = timer->loop->timers_;
    return std::find(scheduled.begin(), scheduled.end(), timer) != scheduled.end();
}

double NSTimer::timeInterval() const {
    const auto timer = timer_.lock();
    return timer ? timer->interval : 0;
}

std::any NSTimer::userInfo() const {
    const auto timer = timer_.lock();
    return timer ? timer->userInfo : std::any();
}
