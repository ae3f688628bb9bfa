#pragma once

#include <cstddef>
#include <vector>

#include "platform/foundation/UnitRandom.h"

namespace kit::test {

/// Feeds unitRandomFraction the given fractions in order while it lives, as the raw values of
/// random() that convert to them, so that the conversion itself runs as usual. A fraction that
/// no raw value gives, or a call after the last fraction, fails the test.
class FractionSource {
  public:
    explicit FractionSource(const std::vector<float>& fractions);
    FractionSource(const FractionSource&) = delete;
    FractionSource& operator=(const FractionSource&) = delete;

    /// How many fractions have been taken so far.
    std::size_t taken() const { return next_; }

  private:
    long nextRaw();

    std::vector<long> raw_;
    std::size_t next_ = 0;
    ScopedOverride<RandomSource> source_;
};

/// The value as the program reads it at run time, so the compiler cannot fold what is
/// computed from it (the library's sin and cos need not round like the compiler's).
template <class T>
T opaque(T value) {
    volatile T copy = value;
    return copy;
}

}  // namespace kit::test
