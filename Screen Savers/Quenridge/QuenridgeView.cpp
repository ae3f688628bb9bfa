#include "Screen Savers/Quenridge/QuenridgeView.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <new>

namespace {
/// 1/60 s.
constexpr double animationInterval = 0.016666666666666666;
constexpr double spawnInterval = 0.1;
static_assert(std::bit_cast<std::uint64_t>(animationInterval) == 0x3F91111111111111);
static_assert(std::bit_cast<std::uint64_t>(spawnInterval) == 0x3FB999999999999A);
}  // namespace

QuenridgeView::~QuenridgeView() {
    spawnTimer_.invalidate();
    objectArray_.reset();
    killArray_.reset();
}

bool QuenridgeView::initWithFrame(NSRect frame, bool isPreview) {
    if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
    objectArray_ = newShapeList();
    if (!objectArray_) {
        std::puts("QuenridgeView: objectArray not allocated");
        return false;
    }
    killArray_ = newShapeList();
    if (!killArray_) {
        std::puts("QuenridgeView:killArray  not allocated");
        return false;
    }
    setAnimationTimeInterval(animationInterval);
    return true;
}

std::unique_ptr<QuenridgeView::ShapeList> QuenridgeView::newShapeList() {
    try {
        return std::make_unique<ShapeList>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void QuenridgeView::startAnimation() {
    spawnTimer_.invalidate();
    spawnTimer_ = NSTimer::scheduledTimerWithTimeInterval(spawnInterval, *this,
                                                          &QuenridgeView::spawn, {}, true);
    ScreenSaverView::startAnimation();
}

void QuenridgeView::stopAnimation() {
    spawnTimer_.invalidate();
    ScreenSaverView::stopAnimation();
}

void QuenridgeView::drawRect(NSRect rect) {
    ScreenSaverView::drawRect(rect);
    for (const auto& shape : *objectArray_) shape->draw();
}

void QuenridgeView::animateOneFrame() {
    tick();
}

bool QuenridgeView::hasConfigureSheet() {
    return false;
}

std::shared_ptr<NSObject> QuenridgeView::configureSheet() {
    return nullptr;
}

void QuenridgeView::spawn(const NSTimer&) {
    std::shared_ptr<BISPolygonQEN> shape = OnScreenObjectQEN::make<BISPolygonQEN>(bounds());
    if (!shape) return;
    objectArray_->push_back(std::move(shape));
    setNeedsDisplay(true);
}

void QuenridgeView::tick() {
    for (const auto& shape : *objectArray_) {
        shape->move();
        if (shape->readyToDie()) killArray_->push_back(shape);
    }
    for (const auto& shape : *killArray_) {
        shape->die();
        std::erase(*objectArray_, shape);
    }
    // The kill list held the last reference: the culled polygons go here, before the redraw.
    killArray_->clear();
    setNeedsDisplay(true);
}
