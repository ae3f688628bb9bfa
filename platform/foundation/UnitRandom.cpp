#include "platform/foundation/UnitRandom.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kit {

static_assert(std::bit_cast<std::uint32_t>(unitRandomScale) == 0x30000000);

namespace {
// Empty while random() itself is the source.
ScopedRandomSource::Source& installedSource() {
    static ScopedRandomSource::Source source;
    return source;
}
}  // namespace

float unitRandomFraction() {
    const ScopedRandomSource::Source& source = installedSource();
    const long value = source ? source() : random();
    return static_cast<float>(value) * unitRandomScale;
}

ScopedRandomSource::ScopedRandomSource(Source source)
    : previous_(std::exchange(installedSource(), std::move(source))) {}

ScopedRandomSource::~ScopedRandomSource() {
    installedSource() = std::move(previous_);
}

}  // namespace kit
