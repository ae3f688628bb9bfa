#include "platform/appkit/NSView.h"

#include <cmath>

namespace {
bool isFinite(float value) {
    return std::isfinite(value);
}
}  // namespace

bool NSView::initWithFrame(NSRect frame) {
    if (!isFinite(frame.origin.x) || !isFinite(frame.origin.y) || !isFinite(frame.size.width) ||
        !isFinite(frame.size.height) || frame.size.width < 0 || frame.size.height < 0) {
        return false;
    }
    frame_ = frame;
    return true;
}

void NSView::setFrameSize(NSSize size) {
    frame_.size = size;
}

void NSView::setNeedsDisplay(bool flag) {
    needsDisplay_ = flag;
    if (flag && displayRequested_) displayRequested_();
}

void NSView::drawRect(NSRect) {}

void NSView::display(NSRect rect) {
    needsDisplay_ = false;
    drawRect(rect);
}
