#include "tools/closing-probe/PixelDifference.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

namespace kit::probe {

namespace {

int largestChannelChange(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int change =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, change);
    }
    return largest;
}

}  // namespace

PixelDifference compare(const PixelImage& withHair, const PixelImage& clean, NSPoint corner,
                        double nearRadius) {
    assert(withHair.width() == clean.width() && withHair.height() == clean.height());
    PixelDifference difference;
    const double cornerRow = clean.height() - double{corner.y};
    for (int y = 0; y < clean.height(); ++y) {
        const std::uint32_t* hairRow = withHair.row(y);
        const std::uint32_t* cleanRow = clean.row(y);
        for (int x = 0; x < clean.width(); ++x) {
            if (((hairRow[x] ^ cleanRow[x]) & 0xFFFFFFu) == 0) continue;
            const int change = largestChannelChange(hairRow[x], cleanRow[x]);
            ++difference.differing;
            if (change >= visibleChange) ++difference.visible;
            difference.largestChange = std::max(difference.largestChange, change);
            const double dx = x + 0.5 - corner.x, dy = y + 0.5 - cornerRow;
            if (dx * dx + dy * dy <= nearRadius * nearRadius) continue;
            ++difference.farFromCorner;
            const bool oneWithout = (hairRow[x] & 0xFFFFFFu) == 0 || (cleanRow[x] & 0xFFFFFFu) == 0;
            if (oneWithout && change >= visibleChange) ++difference.farOneSided;
        }
    }
    return difference;
}

}  // namespace kit::probe
