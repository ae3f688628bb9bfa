#include "tools/saver-host/PassOutput.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "drawing/GraphicsContext.h"
#include "drawing/PngEncoding.h"
#include "drawing/StrokeStyle.h"
#include "platform/foundation/FileReplacement.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/OutputFile.h"
#include "tools/saver-host/PassDamage.h"
#include "tools/saver-host/TeeBackend.h"

namespace kit {

namespace {

// The style the renderer strokes in, which decides how far a stroke reaches.
constexpr const StrokeStyle& style = platformStrokeStyle;

PixelImage allocate(PictureMemory* memory, int width, int height) {
    if (memory) return memory->allocate(width, height);
    return valueOrExit(PixelImage::make(width, height), ExitStatus::failed);
}

}  // namespace

PassOutput::PassOutput(std::ostream* record, std::string png, bool picture,
                       std::string_view renderer, std::string recordName)
    : record_(record),
      recordName_(std::move(recordName)),
      png_(std::move(png)),
      numbered_(png_.find("%d") != std::string::npos) {
    if (record_) recorder_.emplace(*record_);
    if (!picture && png_.empty()) return;
    painter_ = valueOrExit(RendererFactory::make(renderer, style), ExitStatus::failed);
}

void PassOutput::paintInto(PictureMemory* memory) {
    memory_ = memory;
    if (!picture_) return;
    PixelImage moved = allocate(memory_, picture_->width(), picture_->height());
    const auto rowBytes = static_cast<std::size_t>(moved.width()) * 4;
    for (int row = 0; row < moved.height(); ++row) {
        std::memcpy(moved.row(row), picture_->row(row), rowBytes);
    }
    picture_ = std::move(moved);
    // Shown from new memory, all of it is new.
    changes_.addAll();
}

void PassOutput::dropPicture() noexcept {
    picture_.reset();
    memory_ = nullptr;
    previousRect_.reset();
}

void PassOutput::leaveMemory() {
    if (!png_.empty() && !numbered_) {
        paintInto(nullptr);
    } else {
        dropPicture();
    }
}

void PassOutput::resize(NSSize size) {
    if (!painter_) return;
    // The picture goes first, so that the old and the new one never take memory at once.
    picture_.reset();
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    picture_ = allocate(memory_, width, height);
    previousRect_.reset();
    changes_ = DamageRegion(width, height);
    changes_.addAll();
}

void PassOutput::runPass(ScreenSaverView& view, Nanoseconds time, NSRect rect) {
    std::vector<DrawingBackend*> backends;
    if (recorder_) {
        recorder_->beginPass(static_cast<double>(time) / 1e9, rect);
        backends.push_back(&*recorder_);
    }
    if (picture_) {
        operations_.clear();
        backends.push_back(&operations_);
    }
    {
        TeeBackend tee(std::move(backends));
        GraphicsContext context(tee);
        view.display(rect);
    }
    if (recorder_) {
        recorder_->endPass();
        if (!*record_) {
            throw HostError(ExitStatus::failed, recordName_ + ": cannot write the recording");
        }
    }
    if (picture_) paint(rect);
    if (numbered_ && picture_) writePng(numberedName(png_, passes_));
    ++passes_;
}

void PassOutput::paint(NSRect rect) {
    const int width = picture_->width(), height = picture_->height();
    // Nothing a pass draws outside its rectangle shows, as on a screen.
    const PixelRect clip = PixelRect::covering(rect, width, height);
    DamageRegion damage(width, height);
    if (previousRect_ == rect) {
        addPassDamage(previous_.operations(), operations_.operations(), clip, style, width, height,
                      damage);
    } else {
        damage.add(clip);
    }
    // Painted again whole after a failure, which may leave part of the damage painted.
    previousRect_.reset();
    const std::vector<PixelRect> rects = damage.rectangles();
    if (!rects.empty()) {
        if (memory_) memory_->awaitShown();
        const Result<void> painted = painter_->paint(*picture_, rects, operations_.operations());
        if (!painted) throw HostError(ExitStatus::failed, painted.error().message);
    }
    for (const PixelRect& r : rects) changes_.add(r);
    std::swap(previous_, operations_);
    previousRect_ = rect;
}

std::vector<PixelRect> PassOutput::takeChanges() {
    std::vector<PixelRect> changed = changes_.rectangles();
    changes_.clear();
    return changed;
}

void PassOutput::finish() const {
    // Only a picture that its last pass painted whole: a failure cuts a pass short.
    if (!png_.empty() && !numbered_ && picture_ && previousRect_) writePng(png_);
}

void PassOutput::writePng(const std::string& name) const {
    // Replaced whole or not at all: a full disk or a file-size limit leaves no part of a file.
    const Result<std::string> bytes = encodePng(*picture_);
    if (!bytes) throw HostError(ExitStatus::failed, name + ": " + bytes.error().message);
    if (Result<void> written = replaceFileContents(outputFile(name), *bytes); !written) {
        throw HostError(ExitStatus::failed, name + ": " + written.error().message);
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
