#include "platform/screensaver/ScreenSaverView.h"

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"

bool ScreenSaverView::initWithFrame(NSRect frame, bool isPreview) {
    if (!NSView::initWithFrame(frame)) return false;
    isPreview_ = isPreview;
    animationTimeInterval_ = 1.0 / 30;
    return true;
}

bool ScreenSaverView::initWithFrame(NSRect frame) {
    return initWithFrame(frame, false);
}

void ScreenSaverView::startAnimation() {
    isAnimating_ = true;
}

void ScreenSaverView::stopAnimation() {
    isAnimating_ = false;
}

void ScreenSaverView::animateOneFrame() {}

void ScreenSaverView::drawRect(NSRect rect) {
    NSColor::blackColor().set();
    NSBezierPath::fillRect(rect);
}

bool ScreenSaverView::hasConfigureSheet() {
    return false;
}

std::shared_ptr<NSObject> ScreenSaverView::configureSheet() {
    return nullptr;
}
