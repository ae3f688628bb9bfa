#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace kit {

/// Measures the frames per second actually run, over whole seconds of the host's clock.
class FpsMeter {
  public:
    /// Counts a frame run at `now`. Returns true when the text changed: at the end of each
    /// second.
    bool frameRan(Nanoseconds now);
    /// Ends the current second if `now` lies past it, as frameRan does; returns whether the
    /// text changed (to a lower rate when frames stopped coming).
    bool advance(Nanoseconds now);
    /// When the current second ends, and the text may change.
    Nanoseconds nextUpdate() const { return secondStart_ + 1'000'000'000; }
    /// "59.9 fps", or "-- fps" before the first whole second.
    const std::string& text() const { return text_; }

  private:
    Nanoseconds secondStart_ = 0;
    std::int64_t framesThisSecond_ = 0;
    std::string text_ = "-- fps";
};

}  // namespace kit
