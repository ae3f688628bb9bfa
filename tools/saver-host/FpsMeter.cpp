#include "tools/saver-host/FpsMeter.h"

#include <cstdio>

namespace kit {

bool FpsMeter::advance(Nanoseconds now) {
    if (now < nextUpdate()) return false;
    const double seconds = static_cast<double>(now - secondStart_) / 1e9;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f fps", static_cast<double>(framesThisSecond_) / seconds);
    secondStart_ = now;
    framesThisSecond_ = 0;
    const bool changed = text_ != text;
    text_ = text;
    return changed;
}

bool FpsMeter::frameRan(Nanoseconds now) {
    const bool changed = advance(now);
    ++framesThisSecond_;
    return changed;
}

}  // namespace kit
