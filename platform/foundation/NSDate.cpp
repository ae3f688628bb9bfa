#include "platform/foundation/NSDate.h"

#include <utility>

namespace {
NSDate::Clock& installedClock() {
    static NSDate::Clock clock;
    return clock;
}
}  // namespace

NSDate NSDate::date() {
    const Clock& clock = installedClock();
    return NSDate(clock ? clock() : std::chrono::system_clock::now());
}

NSDate::ScopedClock::ScopedClock(Clock clock)
    : previous_(std::exchange(installedClock(), std::move(clock))) {}

NSDate::ScopedClock::~ScopedClock() {
    installedClock() = std::move(previous_);
}
