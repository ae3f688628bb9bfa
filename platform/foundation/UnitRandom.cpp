#include "platform/foundation/UnitRandom.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace kit {

static_assert(std::bit_cast<std::uint32_t>(unitRandomScale) == 0x30000000);

template class ScopedOverride<RandomSource>;

float unitRandomFraction() {
    const RandomSource& source = ScopedOverride<RandomSource>::current();
    const long value = source ? source() : random();
    return static_cast<float>(value) * unitRandomScale;
}

}  // namespace kit
