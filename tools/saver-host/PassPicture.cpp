#include "tools/saver-host/PassPicture.h"

#include <cmath>
#include <cstring>

#include "drawing/OperationReach.h"
#include "drawing/RendererFactory.h"
#include "drawing/StrokeStyle.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/PassDamage.h"

namespace kit {

namespace {

// The style the renderer strokes in, which decides how far a stroke reaches.
constexpr const StrokeStyle& style = platformStrokeStyle;

PixelImage allocate(PictureMemory* memory, int width, int height) {
    if (memory) return memory->allocate(width, height);
    return valueOrExit(PixelImage::make(width, height), ExitStatus::failed);
}

}  // namespace

PassPicture::PassPicture(std::string_view renderer)
    : painter_(valueOrExit(RendererFactory::make(renderer, style), ExitStatus::failed)) {}

void PassPicture::paintInto(PictureMemory* memory) {
    memory_ = memory;
    if (!image_) return;
    PixelImage moved = allocate(memory_, image_->width(), image_->height());
    const auto rowBytes = static_cast<std::size_t>(moved.width()) * 4;
    for (int row = 0; row < moved.height(); ++row) {
        std::memcpy(moved.row(row), image_->row(row), rowBytes);
    }
    image_ = std::move(moved);
    // Shown from new memory, all of it is new.
    changes_.addAll();
}

void PassPicture::drop() noexcept {
    image_.reset();
    memory_ = nullptr;
    previousRect_.reset();
}

void PassPicture::resize(NSSize size) {
    // The picture goes first, so that the old and the new one never take memory at once.
    image_.reset();
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    image_ = allocate(memory_, width, height);
    previousRect_.reset();
    changes_ = DamageRegion(width, height);
    changes_.addAll();
    damage_ = DamageRegion(width, height);
}

DrawingBackend* PassPicture::beginPass() {
    if (!image_) return nullptr;
    operations_.clear();
    return &operations_;
}

void PassPicture::paintPass(NSRect rect) {
    const int width = image_->width(), height = image_->height();
    // Nothing a pass draws outside its rectangle shows, as on a screen.
    const PixelRect clip = PixelRect::covering(rect, width, height);
    // Worked out once for each operation: for this pass's damage, for the renderer, and for
    // the next pass's damage.
    reach_.clear();
    for (const DrawingOperation& op : operations_.operations()) {
        reach_.push_back(pixelsReached(op, style, width, height));
    }
    damage_.clear();
    if (previousRect_ == rect) {
        passDamage_.add(previous_.operations(), previousReach_, operations_.operations(), reach_,
                        clip, width, height, damage_);
    } else {
        damage_.add(clip);
    }
    // Painted again whole after a failure, which may leave part of the damage painted.
    previousRect_.reset();
    damage_.rectanglesInto(rects_);
    if (!rects_.empty()) {
        if (memory_) memory_->awaitShown();
        const Result<void> painted =
            painter_->paint(*image_, rects_, operations_.operations(), reach_);
        if (!painted) throw HostError(ExitStatus::failed, painted.error().message);
    }
    for (const PixelRect& r : rects_) changes_.add(r);
    std::swap(previous_, operations_);
    std::swap(previousReach_, reach_);
    previousRect_ = rect;
}

std::span<const PixelRect> PassPicture::takeChanges() {
    changes_.rectanglesInto(changed_);
    changes_.clear();
    return changed_;
}

}  // namespace kit
