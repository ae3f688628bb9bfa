#include "tests/quenridge/FractionSource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kit::test {

namespace {
constexpr long largestRandom = 2147483647;
}  // namespace

FractionSource::FractionSource(const std::vector<float>& fractions)
    : source_([this] { return nextRaw(); }) {
    for (const float fraction : fractions) {
        // 2^31 is past random()'s range; its largest value rounds up to it in single precision.
        const long raw = fraction == 1.0f ? largestRandom : std::lround(std::ldexp(fraction, 31));
        if (static_cast<float>(raw) * 0x1p-31f != fraction) {
            ADD_FAILURE() << "no value of random() gives the fraction " << fraction;
        }
        raw_.push_back(raw);
    }
}

long FractionSource::nextRaw() {
    if (next_ == raw_.size()) {
        ADD_FAILURE() << "more than the " << raw_.size() << " fractions given were taken";
        return 0;
    }
    return raw_[next_++];
}

}  // namespace kit::test
