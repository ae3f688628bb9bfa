#include "tools/saver-host/x11/XPresenter.h"

#include <cstdint>
#include <cstring>

#include "drawing/cairo/CairoLabel.h"
#include "tools/saver-host/HostError.h"

namespace kit {

void XPresenter::fit(int width, int height) {
    if (buffer_ && buffer_->width() == width && buffer_->height() == height) return;
    bufferImage_ = {};
    buffer_.reset();
    buffer_ = std::make_unique<XImageBuffer>(x_, target_.visual(), target_.depth(), width, height);
    // The buffer's rows are 0x00RRGGBB words too, so the overlay is drawn over them in place.
    bufferImage_ = valueOrExit(PixelImage::wrap(buffer_->data(), width, height, buffer_->stride()),
                               ExitStatus::failed);
}

void XPresenter::present(const PixelImage& picture, const std::string& overlay) {
    fit(picture.width(), picture.height());
    const std::uint32_t opaque = buffer_->opaqueBits();
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * 4;
    for (int row = 0; row < picture.height(); ++row) {
        std::uint32_t* target = bufferImage_.row(row);
        std::memcpy(target, picture.row(row), rowBytes);
        if (opaque) {
            for (int x = 0; x < picture.width(); ++x) target[x] |= opaque;
        }
    }
    if (!overlay.empty()) drawOverlay(overlay);
    buffer_->put(target_.window(), target_.gc());
}

void XPresenter::drawOverlay(const std::string& text) {
    const PixelRect box = drawCairoLabel(bufferImage_, text);
    if (const std::uint32_t opaque = buffer_->opaqueBits()) {
        // The label leaves the top byte of its pixels as it likes; a 32-bit window shows it.
        for (int row = box.y; row < box.y + box.height; ++row) {
            std::uint32_t* pixels = bufferImage_.row(row);
            for (int x = box.x; x < box.x + box.width; ++x) pixels[x] |= opaque;
        }
    }
}

}  // namespace kit
