#include "Screen Savers/Quenridge/BISPolygonQEN.h"

#include <cmath>

#include "drawing/NSAffineTransform.h"
#include "platform/foundation/UnitRandom.h"
#include "polygons/ReferencePolygon.h"
#include "polygons/SteppedPolygon.h"

namespace {
constexpr float secondsPerRotation = 5;
}  // namespace

bool BISPolygonQEN::initInFrame(NSRect frame) {
    if (!OnScreenObjectQEN::initInFrame(frame)) return false;
    limitAspect();
    clearEdges(frame.size);

    // Ten sides only for a fraction of exactly 1, which wraps to a triangle.
    const auto k = static_cast<std::int32_t>(10.0f * kit::unitRandomFraction());
    n_ = k == 10 ? 3 : k + 3;

    pi_ = acosf(-1.0f);
    pi2_ = pi_ + pi_;
    bisPolygonPath_ = calculateBISPolygonPath();
    maxSecondsPerRotation_ = secondsPerRotation;
    rotation_ = kit::unitRandomFraction() * pi2_;

    const float u = kit::unitRandomFraction();
    const float v = u + u - 1;
    deltaRotation_ = static_cast<float>(static_cast<double>(v) * 5.0 * static_cast<double>(pi2_) /
                                        static_cast<double>(maxSecondsPerRotation_) /
                                        static_cast<double>(framesPerSecond_));
    return true;
}

void BISPolygonQEN::limitAspect() {
    NSSize& size = enclosingRectOfObject_.size;
    if (size.height * 0.5f > size.width) size.width = size.height * 0.5f;
    if (size.width * 0.5f > size.height) size.height = size.width * 0.5f;
}

void BISPolygonQEN::clearEdges(NSSize frameSize) {
    const NSSize size = enclosingRectOfObject_.size;
    NSPoint& position = enclosingRectOfObject_.origin;
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    if (hw > position.x) position.x = position.x + size.width;
    if (hh > position.y) position.y = position.y + size.height;
    if (hw > frameSize.width - position.x) position.x = position.x - size.width;
    if (hh > frameSize.height - position.y) position.y = position.y - size.height;
}

NSBezierPath BISPolygonQEN::calculateBISPolygonPath() const {
    return stepped_polygon::path(n_, pi2_, enclosingRectOfObject_.size.width,
                                 enclosingRectOfObject_.size.height);
}

void BISPolygonQEN::draw() {
    NSAffineTransform transform = NSAffineTransform::transform();
    transform.translateXBy(enclosingRectOfObject_.origin.x, enclosingRectOfObject_.origin.y);
    transform.rotateByRadians(rotation_);
    const NSBezierPath placed = transform.transformBezierPath(bisPolygonPath_);
    objectColor_.set();
    if (fillOrStroke_) {
        placed.fill();
    } else {
        placed.stroke();
    }
}

void BISPolygonQEN::move() {
    rotation_ = rotation_ + deltaRotation_;
    if (rotation_ > pi2_) rotation_ = 0;
    if (-pi2_ > rotation_) rotation_ = 0;
    OnScreenObjectQEN::move();
}

NSBezierPath BISPolygonQEN::calculateTestPolygon() const {
    return reference_polygon::path();
}
