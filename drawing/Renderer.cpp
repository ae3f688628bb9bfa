#include "drawing/Renderer.h"

#include "drawing/DiscardingBackend.h"

namespace kit {

Result<void> Renderer::paint(PixelImage& image, std::span<const PixelRect> clip,
                             const std::function<void(DrawingBackend&)>& draw) {
    area_.clear();
    for (const PixelRect& rect : clip) {
        if (const PixelRect cut = rect.cutTo(image.width(), image.height()); !cut.isEmpty()) {
            area_.push_back(cut);
        }
    }
    if (area_.empty()) {
        DiscardingBackend nothing;
        draw(nothing);
        return {};
    }
    return paintInside(image, area_, draw);
}

}  // namespace kit
