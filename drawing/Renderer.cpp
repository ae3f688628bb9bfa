#include "drawing/Renderer.h"

#include "drawing/DiscardingBackend.h"

namespace kit {

bool Renderer::cutClip(const PixelImage& image, std::span<const PixelRect> clip) {
    area_.clear();
    for (const PixelRect& rect : clip) {
        if (const PixelRect cut = rect.cutTo(image.width(), image.height()); !cut.isEmpty()) {
            area_.push_back(cut);
        }
    }
    return !area_.empty();
}

Result<void> Renderer::paint(PixelImage& image, std::span<const PixelRect> clip,
                             const std::function<void(DrawingBackend&)>& draw) {
    if (!cutClip(image, clip)) {
        DiscardingBackend nothing;
        draw(nothing);
        return {};
    }
    return paintInside(image, area_, draw);
}

Result<void> Renderer::paint(PixelImage& image, std::span<const PixelRect> clip,
                             std::span<const DrawingOperation> operations,
                             std::span<const PixelRect> reach) {
    if (!cutClip(image, clip)) return {};
    return paintOperationsInside(image, area_, operations, reach);
}

Result<void> Renderer::paintOperationsInside(PixelImage& image, std::span<const PixelRect> area,
                                             std::span<const DrawingOperation> operations,
                                             std::span<const PixelRect>) {
    return paintInside(image, area, [operations](DrawingBackend& backend) {
        for (const DrawingOperation& operation : operations) operation.replay(backend);
    });
}

}  // namespace kit
