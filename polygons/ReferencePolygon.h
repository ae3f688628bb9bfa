#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "drawing/NSBezierPath.h"
#include "drawing/NSGeometry.h"

namespace reference_polygon {

/// The eight vertices of the reference polygon, in drawing order. They are constants, not
/// computed: the outline is a seven-sided one, stretched and turned, whose eighth vertex lies
/// 2^-16 short of the first in x and y, so the segment that closes the outline is about
/// 2.2e-5 units long. The bits are what counts; the decimals below read back to them exactly.
inline constexpr std::array<NSPoint, 8> vertices{{
    {127.76142f, 227.95653f},
    {96.96154f, 275.84991f},
    {115.44142f, 333.0592f},
    {169.28532f, 356.50464f},
    {217.94769f, 328.53131f},
    {224.78477f, 270.2037f},
    {184.64812f, 225.44373f},
    {127.76144f, 227.95651f},
}};

inline constexpr std::array<std::uint32_t, 16> vertexBits{
    0x42FF85D9, 0x4363F4DF, 0x42C1EC4F, 0x4389ECCA, 0x42E6E202, 0x43A68794, 0x4329490B, 0x43B24098,
    0x4359F29C, 0x43A44402, 0x4360C8E7, 0x43871A13, 0x4338A5EB, 0x43617198, 0x42FF85DB, 0x4363F4DE,
};

constexpr bool decimalsMatchBits() {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (std::bit_cast<std::uint32_t>(vertices[i].x) != vertexBits[2 * i] ||
            std::bit_cast<std::uint32_t>(vertices[i].y) != vertexBits[2 * i + 1]) {
            return false;
        }
    }
    return true;
}
static_assert(decimalsMatchBits(), "a vertex decimal does not read back to its bits");

/// A new path of nine elements: a move to vertex 0, lines to vertices 1 to 7, and the close.
NSBezierPath path();

}  // namespace reference_polygon
