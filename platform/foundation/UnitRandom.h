#pragma once

#include <functional>

#include "base/ScopedOverride.h"

namespace kit {

/// 2^-31 in single precision (bits 0x30000000): it maps random()'s 0 to 2147483647 onto 0 to 1.
inline constexpr float unitRandomScale = 4.656613e-10f;

/// The next value of the process-wide generator random(), converted to single precision and
/// multiplied by 2^-31, all in single precision. The conversion rounds, so the largest value,
/// 2147483647, becomes 2^31 and the fraction exactly 1. The generator is never seeded here.
float unitRandomFraction();

/// A replacement for random() as the source of unitRandomFraction's raw values, installed as
/// a ScopedOverride<RandomSource> so that tests can feed known values. The values must lie
/// in random()'s range, 0 to 2147483647.
using RandomSource = std::function<long()>;

extern template class ScopedOverride<RandomSource>;

}  // namespace kit
