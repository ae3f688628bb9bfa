#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoopTimer.h"

namespace kit {

namespace {

// A predicate that picks the loop's reference to the given record.
auto referenceTo(const RunLoop::Timer* timer) {
    return [timer](const std::shared_ptr<RunLoop::Timer>& t) { return t.get() == timer; };
}

}  // namespace

Nanoseconds intervalsInNanoseconds(std::int64_t count, double seconds) {
    const double span = static_cast<double>(count) * seconds * 1e9;
    if (!(span < static_cast<double>(neverDue))) return neverDue;
    return std::llround(span);
}

Nanoseconds RunLoop::Timer::dueTime(std::int64_t k) const {
    const Nanoseconds offset = intervalsInNanoseconds(k, interval);
    return offset > neverDue - start ? neverDue : start + offset;
}

RunLoop& RunLoop::current() {
    thread_local RunLoop loop;
    return loop;
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer) {
    timer->sequence = nextSequence_++;
    timers_.push_back(timer);
}

void RunLoop::remove(const Timer* timer) {
    std::erase_if(timers_, referenceTo(timer));
}

bool RunLoop::isScheduled(const Timer* timer) const {
    return std::ranges::any_of(timers_, referenceTo(timer));
}

std::shared_ptr<RunLoop::Timer> RunLoop::earliestDue(Nanoseconds time) const {
    std::shared_ptr<Timer> best;
    for (const auto& timer : timers_) {
        const Nanoseconds due = timer->nextDue();
        if (due > time) continue;
        if (!best || due < best->nextDue() ||
            (due == best->nextDue() && timer->sequence < best->sequence)) {
            best = timer;
        }
    }
    return best;
}

std::optional<Nanoseconds> RunLoop::nextDueTime() const {
    std::optional<Nanoseconds> earliest;
    for (const auto& timer : timers_) {
        if (!earliest || timer->nextDue() < *earliest) earliest = timer->nextDue();
    }
    return earliest;
}

void RunLoop::advanceTo(Nanoseconds time, bool skipMissed) {
    now_ = std::max(now_, time);
    while (std::shared_ptr<Timer> timer = earliestDue(now_)) {
        if (timer->targetLifetime.expired()) {
            remove(timer.get());
            continue;
        }
        ++timer->firings;
        if (skipMissed) {
            while (timer->nextDue() <= now_) ++timer->firings;
        }
        if (!timer->repeats) remove(timer.get());
        timer->fire(timer);
    }
}

}  // namespace kit
