#include "tools/saver-host/PassDamage.h"

#include <algorithm>

#include "drawing/OperationReach.h"
#include "tools/saver-host/OperationMatching.h"

namespace kit {

void addPassDamage(std::span<const DrawingOperation> before,
                   std::span<const DrawingOperation> after, const PixelRect& clip,
                   const StrokeStyle& style, int width, int height, DamageRegion& damage) {
    const auto reached = [&](const DrawingOperation& op) {
        return pixelsReached(op, style, width, height).intersection(clip);
    };
    const OperationMatching matching = matchOperations(before, after);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!matching.before[i]) damage.add(reached(before[i]));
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
            damage.add(reached(after[j]));
        } else if (j != first || opaque.isEmpty()) {
            // What a pass has in common with the one before paints the same pixels where it
            // starts over the opaque start, and may paint others anywhere else.
            const PixelRect reach = reached(after[j]);
            if (!opaque.contains(reach)) damage.add(reach);
        }
    }
}

}  // namespace kit
