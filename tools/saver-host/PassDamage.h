#pragma once

#include <span>

#include "drawing/DrawingOperation.h"
#include "drawing/PixelRect.h"
#include "tools/saver-host/DamageRegion.h"
#include "tools/saver-host/OperationMatching.h"

namespace kit {

/// Where a pass can paint other pixels than the pass before it did: kept from pass to pass
/// with its working memory, so that a host works the damage out without allocating.
class PassDamage {
  public:
    /// Adds to `damage` every pixel where painting the pass `after` whole could leave the
    /// picture other than the pass `before` left it: both passes of the same rectangle, whose
    /// pixels are `clip`, painted onto the picture `damage` belongs to, `width` x `height`,
    /// with what each operation reaches there (pixelsReached, in the renderer's style) beside
    /// it. Outside the damage, clipping the pass away changes no pixel.
    ///
    /// The damage is where any operation that the two passes do not have in common (in order)
    /// can paint, on either side. Equal operations paint equal pixels only over the same
    /// picture, though, which a pass makes sure of where it starts by painting over it
    /// opaquely: so where the pass's first operation is not an opaque fillRect of whole
    /// pixels, every operation that paints there damages too, changed or not.
    void add(std::span<const DrawingOperation> before, std::span<const PixelRect> beforeReach,
             std::span<const DrawingOperation> after, std::span<const PixelRect> afterReach,
             const PixelRect& clip, int width, int height, DamageRegion& damage);

  private:
    OperationMatcher matcher_;
};

}  // namespace kit
