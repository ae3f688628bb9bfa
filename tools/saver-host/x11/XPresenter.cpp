#include "tools/saver-host/x11/XPresenter.h"

#include <cstdint>
#include <cstring>

#include "drawing/cairo/CairoLabel.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/OpaqueBits.h"

namespace kit {

PixelImage XPresenter::allocate(int width, int height) {
    bufferImage_ = {};
    buffer_.reset();
    overlayBox_ = {};
    buffer_ = std::make_unique<XImageBuffer>(x_, target_.visual(), target_.depth(), width, height);
    // The buffer's rows are 0x00RRGGBB words, the layout every renderer paints.
    bufferImage_ = valueOrExit(PixelImage::wrap(buffer_->data(), width, height, buffer_->stride()),
                               ExitStatus::failed);
    return valueOrExit(PixelImage::wrap(buffer_->data(), width, height, buffer_->stride()),
                       ExitStatus::failed);
}

void XPresenter::awaitShown() {
    if (buffer_) buffer_->awaitRead();
}

bool XPresenter::handle(const XEvent& event) {
    return buffer_ && buffer_->handle(event);
}

void XPresenter::presentAll(const std::string& overlay) {
    if (!buffer_) return;
    const PixelRect all{0, 0, buffer_->width(), buffer_->height()};
    present({&all, 1}, overlay);
}

void XPresenter::present(std::span<const PixelRect> changed, const std::string& overlay) {
    if (!buffer_) return;
    rects_.assign(changed.begin(), changed.end());
    if (overlay.empty()) {
        // The picture is already whole where the overlay was; it only needs showing.
        if (!overlayBox_.isEmpty()) rects_.push_back(overlayBox_);
        overlayBox_ = {};
        put(rects_);
        return;
    }
    // The overlay goes over the picture just for the upload, and what it covered comes back
    // as soon as the server has read it, so passes keep painting over the picture alone.
    buffer_->awaitRead();
    const PixelRect box = cairoLabelBox(overlay, buffer_->width(), buffer_->height());
    underOverlay_.resize(static_cast<std::size_t>(box.width) * box.height);
    const auto rowBytes = static_cast<std::size_t>(box.width) * 4;
    const auto savedRow = [&](int row) {
        return &underOverlay_[static_cast<std::size_t>(row - box.y) * box.width];
    };
    for (int row = box.y; row < box.y + box.height; ++row) {
        std::memcpy(savedRow(row), bufferImage_.row(row) + box.x, rowBytes);
    }
    drawCairoLabel(bufferImage_, overlay);
    if (!overlayBox_.isEmpty()) rects_.push_back(overlayBox_);
    rects_.push_back(box);
    overlayBox_ = box;
    put(rects_);
    buffer_->awaitRead();
    for (int row = box.y; row < box.y + box.height; ++row) {
        std::memcpy(bufferImage_.row(row) + box.x, savedRow(row), rowBytes);
    }
}

void XPresenter::put(std::span<const PixelRect> rects) {
    if (rects.empty()) return;
    buffer_->awaitRead();
    // Renderers leave the top byte of a pixel as they like; a 32-bit window shows it.
    setOpaqueBits(bufferImage_, rects, buffer_->opaqueBits());
    buffer_->put(target_.window(), target_.gc(), rects);
}

}  // namespace kit
