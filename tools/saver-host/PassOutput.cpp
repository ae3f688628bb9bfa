#include "tools/saver-host/PassOutput.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "drawing/GraphicsContext.h"
#include "tools/saver-host/TeeBackend.h"

namespace kit {

PassOutput::PassOutput(const PassOutputSettings& settings) {
    if (!settings.png.empty() && !settings.paint) {
        throw std::invalid_argument("a PNG of passes that are not painted");
    }
    if (settings.record) recorder_.emplace(*settings.record, settings.recordName);
    if (settings.paint) picture_.emplace(settings.renderer);
    if (!settings.png.empty()) png_.emplace(settings.png);
}

void PassOutput::paintInto(PictureMemory* memory) {
    if (picture_) picture_->paintInto(memory);
}

void PassOutput::dropPicture() noexcept {
    if (picture_) picture_->drop();
}

void PassOutput::leaveMemory() {
    if (png_ && !png_->numbered()) {
        paintInto(nullptr);
    } else {
        dropPicture();
    }
}

void PassOutput::resize(NSSize size) {
    if (picture_) picture_->resize(size);
}

void PassOutput::runPass(ScreenSaverView& view, Nanoseconds time, NSRect rect) {
    // The recording and the picture, as many of them as there are: no list to allocate.
    std::array<DrawingBackend*, 2> backends{};
    std::size_t count = 0;
    if (recorder_) backends[count++] = &recorder_->beginPass(time, rect);
    DrawingBackend* const painted = picture_ ? picture_->beginPass() : nullptr;
    if (painted) backends[count++] = painted;
    {
        TeeBackend tee(std::span<DrawingBackend* const>(backends.data(), count));
        GraphicsContext context(tee);
        view.display(rect);
    }
    if (recorder_) recorder_->endPass();
    if (painted) {
        picture_->paintPass(rect);
        if (png_) png_->passPainted(*picture_->image(), passes_);
    }
    ++passes_;
}

std::span<const PixelRect> PassOutput::takeChanges() {
    return picture_ ? picture_->takeChanges() : std::span<const PixelRect>{};
}

void PassOutput::finish() const {
    // Only a picture that its last pass painted whole: a failure cuts a pass short.
    if (png_ && picture_ && picture_->lastPassPainted()) png_->finish(*picture_->image());
}

}  // namespace kit
