#include "platform/foundation/NSDate.h"

template class kit::ScopedOverride<NSDate::Clock>;

NSDate NSDate::date() {
    const Clock& clock = kit::ScopedOverride<Clock>::current();
    return NSDate(clock ? clock() : std::chrono::system_clock::now());
}
