#pragma once

#include <chrono>
#include <functional>

/// A moment in time, as a value.
class NSDate {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit NSDate(std::chrono::system_clock::time_point moment) : moment_(moment) {}

    /// The current moment, from the system clock or from the clock a ScopedClock installed.
    static NSDate date();

    std::chrono::system_clock::time_point moment() const { return moment_; }

    /// Replaces the clock behind date() while it lives (for tests); the previous clock
    /// comes back afterwards.
    class ScopedClock {
      public:
        explicit ScopedClock(Clock clock);
        ~ScopedClock();
        ScopedClock(const ScopedClock&) = delete;
        ScopedClock& operator=(const ScopedClock&) = delete;

      private:
        Clock previous_;
    };

  private:
    std::chrono::system_clock::time_point moment_;
};
