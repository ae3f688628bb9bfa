#include "tools/saver-host/PassDamage.h"

#include <algorithm>

#include "drawing/OperationReach.h"

namespace kit {

void PassDamage::add(std::span<const DrawingOperation> before,
                     std::span<const PixelRect> beforeReach,
                     std::span<const DrawingOperation> after, std::span<const PixelRect> afterReach,
                     const PixelRect& clip, int width, int height, DamageRegion& damage) {
    const OperationMatching& matching = matcher_.match(before, after);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!matching.before[i]) damage.add(beforeReach[i].intersection(clip));
    }
    const std::size_t first =
        static_cast<std::size_t>(std::find_if(after.begin(), after.end(),
                                              [](const DrawingOperation& op) {
                                                  return op.kind != DrawingOperation::Kind::color;
                                              }) -
                                 after.begin());
    const PixelRect opaque =
        first < after.size() ? opaquePixels(after[first], width, height) : PixelRect{};
    for (std::size_t j = 0; j < after.size(); ++j) {
        if (!matching.after[j]) {
            damage.add(afterReach[j].intersection(clip));
        } else if (j != first || opaque.isEmpty()) {
            // What a pass has in common with the one before paints the same pixels where it
            // starts over the opaque start, and may paint others anywhere else.
            const PixelRect reach = afterReach[j].intersection(clip);
            if (!opaque.contains(reach)) damage.add(reach);
        }
    }
}

}  // namespace kit
