/*
 * Measures how the picture with the hair and its clean twin differ, in one pass over the pixels.
 * Pixels whose lower three bytes agree are skipped; the others feed the counts, the maxima and the
 * ink sums, which are split by distance from the closing corner. Far pixels go through further
 * tests that separate detached ink from an edge that moved.
 */
#include "tools/closing-probe/PixelDifference.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kit::probe {

namespace {

int largestChannelChange(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    // Shifts 0, 8 and 16 reach the three lower bytes; the top byte takes no part, here or in the
    // comparison.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int change =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, change);
    }
    return largest;
}

// Whether the picture has no ink in (x, y) or the eight pixels around it.
bool bareAround(const PixelImage& picture, int x, int y) {
    // The block is clipped to the picture, so a corner pixel looks at four pixels instead of nine.
    for (int row = std::max(0, y - 1); row <= std::min(picture.height() - 1, y + 1); ++row) {
        for (int column = std::max(0, x - 1); column <= std::min(picture.width() - 1, x + 1);
             ++column) {
            if ((picture.pixel(column, row) & 0xFFFFFFu) != 0) return false;
        }
    }
    return true;
}

}  // namespace

int inkOf(std::uint32_t pixel) {
    return std::max({static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                     static_cast<int>(pixel & 0xFF)});
}

PixelDifference compare(const PixelImage& withHair, const PixelImage& clean, NSPoint corner,
                        double nearRadius) {
    assert(withHair.width() == clean.width() && withHair.height() == clean.height());
    PixelDifference difference;
    // Rows count downwards while corner.y counts upwards: in a picture 100 high, a corner at y 30
    // has cornerRow 70.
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
            const double distance = std::sqrt(dx * dx + dy * dy);
            difference.farthest = std::max(difference.farthest, distance);
            const bool near = dx * dx + dy * dy <= nearRadius * nearRadius;
            // Signed, and taken from the brightest channels: a pixel that goes from pure red to
            // pure blue counts as differing by 255 yet adds and removes no ink.
            const int ink = inkOf(hairRow[x]) - inkOf(cleanRow[x]);
            (near ? difference.nearInkAdded : difference.farInkAdded) += std::max(ink, 0) / 255.0;
            (near ? difference.nearInkRemoved : difference.farInkRemoved) +=
                std::max(-ink, 0) / 255.0;
            // The strict comparison keeps the first pixel in scan order when several lie equally
            // far.
            if (ink >= visibleChange && distance > difference.farthestAddedDistance) {
                difference.farthestAddedDistance = distance;
                difference.farthestAdded = {static_cast<float>(x + 0.5),
                                            static_cast<float>(clean.height() - (y + 0.5))};
            }
            if (near) continue;
            if (ink > 0 && bareAround(clean, x, y)) difference.farDetachedAdded += ink / 255.0;
            if (ink < 0 && bareAround(withHair, x, y)) {
                difference.farDetachedRemoved -= ink / 255.0;
            }
            ++difference.farFromCorner;
            // 0 against 40 counts here, while 100 against 140, an edge that shifted, does not.
            const bool oneWithout = (hairRow[x] & 0xFFFFFFu) == 0 || (cleanRow[x] & 0xFFFFFFu) == 0;
            if (oneWithout && change >= visibleChange) ++difference.farOneSided;
        }
    }
    return difference;
}

}  // namespace kit::probe
