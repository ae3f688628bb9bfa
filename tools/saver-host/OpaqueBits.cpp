#include "tools/saver-host/OpaqueBits.h"

namespace kit {

void setOpaqueBits(PixelImage& image, std::span<const PixelRect> rects, std::uint32_t bits) {
    if (bits == 0) return;
    for (const PixelRect& r : rects) {
        for (int row = r.y; row < r.y + r.height; ++row) {
            std::uint32_t* pixels = image.row(row);
            for (int x = r.x; x < r.x + r.width; ++x) pixels[x] |= bits;
        }
    }
}

}  // namespace kit
