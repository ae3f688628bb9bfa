#include "tools/saver-host/TeeBackend.h"

namespace kit {

void TeeBackend::colorSet(const NSColor& color) {
    for (DrawingBackend* backend : backends_) backend->colorSet(color);
}

void TeeBackend::fillRect(const NSRect& rect, const NSColor& color) {
    for (DrawingBackend* backend : backends_) backend->fillRect(rect, color);
}

void TeeBackend::stroke(const NSBezierPath& path, const NSColor& color) {
    for (DrawingBackend* backend : backends_) backend->stroke(path, color);
}

void TeeBackend::fill(const NSBezierPath& path, const NSColor& color) {
    for (DrawingBackend* backend : backends_) backend->fill(path, color);
}

}  // namespace kit
