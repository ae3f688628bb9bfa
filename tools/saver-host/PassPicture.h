#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "drawing/OperationList.h"
#include "drawing/PixelImage.h"
#include "drawing/Renderer.h"
#include "tools/saver-host/DamageRegion.h"
#include "tools/saver-host/PassDamage.h"
#include "tools/saver-host/PictureMemory.h"

namespace kit {

/// The picture that a host's passes paint, kept as a screen keeps it until the next pass
/// paints over it: the picture, the pass that painted it last, the damage of each new pass,
/// and the changes since they were last taken.
///
/// A pass repaints only its damage: where it can paint other pixels than the pass before it
/// left (PassDamage.h). The picture after every pass is the one a whole redraw of it gives,
/// pixel for pixel. The first pass onto a picture, and a pass of another rectangle than the
/// last, are painted whole.
class PassPicture {
  public:
    /// Painted by the renderer of that name, which the host's options have checked. Throws
    /// HostError (failed) for a renderer that cannot be made here.
    explicit PassPicture(std::string_view renderer);

    /// Paints into pictures in `memory` from now on, or in the host's own with nullptr. A
    /// picture painted already moves over, as it is. The memory must outlive its use: until
    /// the next call, or the picture's end.
    void paintInto(PictureMemory* memory);
    /// Lets go of the picture and of the memory it lies in, which is about to go away; passes
    /// are not painted again until the next resize.
    void drop() noexcept;

    /// Gives the picture the view's size, every pixel black; for the start and each resize.
    /// Throws HostError (failed) when there is no picture of that size.
    void resize(NSSize size);

    /// Where the next pass draws, for paintPass to paint; nullptr while there is no picture.
    DrawingBackend* beginPass();
    /// Paints the pass drawn since beginPass, of the rectangle `rect`: its damage only.
    /// Throws HostError (failed) when the renderer fails.
    void paintPass(NSRect rect);

    /// The picture as last painted, or nullptr while there is none.
    const PixelImage* image() const { return image_ ? &*image_ : nullptr; }
    /// Whether the last pass was painted whole (a failure may leave it half painted).
    bool lastPassPainted() const { return image_ && previousRect_; }

    /// The parts of the picture that changed since the last call (or since it was made):
    /// rectangles that do not overlap, holding every pixel that passes have painted since.
    /// They stay as they are until the next call.
    std::span<const PixelRect> takeChanges();

  private:
    std::unique_ptr<Renderer> painter_;
    PictureMemory* memory_ = nullptr;
    std::optional<PixelImage> image_;
    // The pass being painted and the last one painted onto the picture, whose rectangle it
    // was, with the pixels each of their operations reaches; the first pass onto a picture
    // has none before it.
    OperationList operations_;
    OperationList previous_;
    std::vector<PixelRect> reach_;
    std::vector<PixelRect> previousReach_;
    std::optional<NSRect> previousRect_;
    DamageRegion changes_;
    // Kept from one pass to the next, with their memory, so that a pass allocates nothing.
    PassDamage passDamage_;
    DamageRegion damage_;
    std::vector<PixelRect> rects_;
    std::vector<PixelRect> changed_;
};

}  // namespace kit
