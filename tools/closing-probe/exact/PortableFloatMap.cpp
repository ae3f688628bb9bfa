/*
 * Serialises a coverage map into one string: a short text header, then four bytes a value, the
 * bottom row first.
 */
#include "tools/closing-probe/exact/PortableFloatMap.h"

#include <bit>
#include <cstdint>

namespace kit::probe::exact {

std::string portableFloatMapOf(const CoverageMap& map) {
    std::string bytes =
        "Pf\n" + std::to_string(map.width) + " " + std::to_string(map.height) + "\n-1.0\n";
    bytes.reserve(bytes.size() + map.values.size() * 4);
    for (int row = map.height - 1; row >= 0; --row) {
        for (int column = 0; column < map.width; ++column) {
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(map.at(column, row));
            // Shifting takes the low byte first whatever the host's byte order, as the negative
            // scale promises: 1.0 becomes 00 00 80 3F.
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace kit::probe::exact
