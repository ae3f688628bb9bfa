#include "Screen Savers/Mirvane/MirvaneView.h"

#include <bit>
#include <cstdint>

#include "drawing/NSColor.h"

namespace {
/// 1/30 s.
constexpr double animationInterval = 0.03333333333333333;
static_assert(std::bit_cast<std::uint64_t>(animationInterval) == 0x3FA1111111111111);
}  // namespace

bool MirvaneView::initWithFrame(NSRect frame, bool isPreview) {
    if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
    testPolygon_ = calculatePolygon();
    setAnimationTimeInterval(animationInterval);
    return true;
}

void MirvaneView::startAnimation() {
    ScreenSaverView::startAnimation();
}

void MirvaneView::stopAnimation() {
    ScreenSaverView::stopAnimation();
}

void MirvaneView::animateOneFrame() {}

void MirvaneView::drawRect(NSRect rect) {
    ScreenSaverView::drawRect(rect);
    NSColor::cyanColor().set();
    testPolygon_.stroke();
}

bool MirvaneView::hasConfigureSheet() {
    return false;
}

std::shared_ptr<NSObject> MirvaneView::configureSheet() {
    return nullptr;
}

NSBezierPath MirvaneView::calculatePolygon() const {
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint({100, 100});
    path.lineToPoint({100, 200});
    path.lineToPoint({200, 200});
    path.lineToPoint({200, 100});
    path.closePath();
    return path;
}
