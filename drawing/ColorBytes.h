#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/NSColor.h"

namespace kit {

/// A colour as the 8-bit components that the renderers without a floating-point colour of
/// their own take.
struct ColorBytes {
    std::uint8_t red, green, blue, alpha;

    /// The components, each cut to 0…1 first as Cairo does (NaN counts as 0), then rounded to
    /// the nearest of 0…255.
    static ColorBytes of(const NSColor& color) {
        return {byte(color.redComponent()), byte(color.greenComponent()),
                byte(color.blueComponent()), byte(color.alphaComponent())};
    }

    /// The opaque colour as a 0x00RRGGBB pixel word.
    std::uint32_t rgbWord() const {
        return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | std::uint32_t{blue};
    }

  private:
    static std::uint8_t byte(float component) {
        const float unit = std::isnan(component) ? 0.0f : std::clamp(component, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::lround(unit * 255.0f));
    }
};

}  // namespace kit
