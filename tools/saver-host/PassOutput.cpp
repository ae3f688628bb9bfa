#include "tools/saver-host/PassOutput.h"

#include <cmath>
#include <vector>

#include "drawing/GraphicsContext.h"
#include "drawing/PngEncoding.h"
#include "platform/foundation/FileReplacement.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/TeeBackend.h"

namespace kit {

PassOutput::PassOutput(std::ostream* record, std::string png, bool picture,
                       std::string_view renderer)
    : record_(record), png_(std::move(png)), numbered_(png_.find("%d") != std::string::npos) {
    if (record_) recorder_.emplace(*record_);
    if (!picture && png_.empty()) return;
    if (!RendererFactory::has(renderer)) {
        throw HostError(ExitStatus::badUsage,
                        "no renderer \"" + std::string(renderer) + "\" in this build");
    }
    painter_ = valueOrExit(RendererFactory::make(renderer), ExitStatus::failed);
}

void PassOutput::resize(NSSize size) {
    if (!painter_) return;
    // The picture goes first, so that the old and the new one never take memory at once.
    picture_.reset();
    picture_ = valueOrExit(PixelImage::make(static_cast<int>(std::lround(size.width)),
                                            static_cast<int>(std::lround(size.height))),
                           ExitStatus::failed);
}

void PassOutput::runPass(ScreenSaverView& view, Nanoseconds time, NSRect rect) {
    std::vector<DrawingBackend*> backends;
    if (recorder_) {
        recorder_->beginPass(static_cast<double>(time) / 1e9, rect);
        backends.push_back(&*recorder_);
    }
    const auto display = [&](DrawingBackend* painter) {
        if (painter) backends.push_back(painter);
        TeeBackend tee(std::move(backends));
        GraphicsContext context(tee);
        view.display(rect);
    };
    if (picture_) {
        // Nothing a pass draws outside its rectangle shows, as on a screen.
        const PixelRect clip = PixelRect::covering(rect, picture_->width(), picture_->height());
        const Result<void> painted = painter_->paint(
            *picture_, {&clip, 1}, [&](DrawingBackend& painter) { display(&painter); });
        if (!painted) throw HostError(ExitStatus::failed, painted.error().message);
    } else {
        display(nullptr);
    }
    if (recorder_) {
        recorder_->endPass();
        if (!*record_) throw HostError(ExitStatus::failed, "cannot write the recording");
    }
    if (numbered_ && picture_) writePng(numberedName(png_, passes_));
    ++passes_;
}

void PassOutput::finish() const {
    if (!png_.empty() && !numbered_ && picture_) writePng(png_);
}

void PassOutput::writePng(const std::string& name) const {
    // Replaced whole or not at all: a full disk or a file-size limit leaves no part of a file.
    const Result<std::string> bytes = encodePng(*picture_);
    if (!bytes) throw HostError(ExitStatus::failed, name + ": " + bytes.error().message);
    if (!replaceFileContents(name, *bytes)) {
        throw HostError(ExitStatus::failed, name + ": cannot write");
    }
}

std::string PassOutput::numberedName(const std::string& pattern, std::uint64_t pass) {
    std::string name;
    const std::string number = std::to_string(pass);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0) {
            name += number;
            ++i;
        } else {
            name += pattern[i];
        }
    }
    return name;
}

}  // namespace kit
