#include "tools/saver-host/PassOutput.h"

#include <cmath>
#include <vector>

#include "drawing/GraphicsContext.h"
#include "drawing/cairo/CairoBackend.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/TeeBackend.h"

namespace kit {

PassOutput::PassOutput(std::ostream* record, std::string png, bool picture)
    : record_(record),
      png_(std::move(png)),
      numbered_(png_.find("%d") != std::string::npos),
      paint_(picture || !png_.empty()) {
    if (record_) recorder_.emplace(*record_);
}

void PassOutput::resize(NSSize size) {
    if (!paint_) return;
    picture_ = valueOrExit(CairoImage::create(static_cast<int>(std::lround(size.width)),
                                              static_cast<int>(std::lround(size.height))),
                           ExitStatus::failed);
}

void PassOutput::runPass(ScreenSaverView& view, Nanoseconds time, NSRect rect) {
    std::vector<DrawingBackend*> backends;
    if (recorder_) {
        recorder_->beginPass(static_cast<double>(time) / 1e9, rect);
        backends.push_back(&*recorder_);
    }
    std::optional<CairoBackend> painter;
    if (picture_) {
        cairo_t* cairo = picture_->context();
        // Nothing a pass draws outside its rectangle shows, as on a screen.
        cairo_save(cairo);
        cairo_new_path(cairo);
        cairo_rectangle(cairo, rect.origin.x, picture_->height() - rect.origin.y - rect.size.height,
                        rect.size.width, rect.size.height);
        cairo_clip(cairo);
        painter.emplace(cairo, picture_->height());
        backends.push_back(&*painter);
    }
    {
        TeeBackend tee(std::move(backends));
        GraphicsContext context(tee);
        view.display(rect);
    }
    if (painter) {
        painter.reset();
        cairo_restore(picture_->context());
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
    if (!picture_->writePNG(name)) throw HostError(ExitStatus::failed, name + ": cannot write");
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
