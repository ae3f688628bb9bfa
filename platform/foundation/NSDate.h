#pragma once

#include <chrono>
#include <functional>

#include "base/ScopedOverride.h"

/// A moment in time, as a value.
class NSDate {
  public:
    /// A replacement for the system clock, installed as a kit::ScopedOverride<Clock> (for
    /// tests).
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit NSDate(std::chrono::system_clock::time_point moment) : moment_(moment) {}

    /// The current moment, from the system clock or from the clock installed in its place.
    static NSDate date();

    std::chrono::system_clock::time_point moment() const { return moment_; }

  private:
    std::chrono::system_clock::time_point moment_;
};

extern template class kit::ScopedOverride<NSDate::Clock>;
