#include "drawing/NSAffineTransform.h"

#include <cmath>

void NSAffineTransform::translateXBy(double x, double yBy) {
    tX_ += m11_ * x + m21_ * yBy;
    tY_ += m12_ * x + m22_ * yBy;
}

void NSAffineTransform::rotateByRadians(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double m11 = c * m11_ + s * m21_;
    const double m12 = c * m12_ + s * m22_;
    const double m21 = c * m21_ - s * m11_;
    const double m22 = c * m22_ - s * m12_;
    m11_ = m11;
    m12_ = m12;
    m21_ = m21;
    m22_ = m22;
}

NSPoint NSAffineTransform::transformPoint(NSPoint point) const {
    const double p = point.x;
    const double q = point.y;
    return NSPoint{static_cast<float>(m11_ * p + m21_ * q + tX_),
                   static_cast<float>(m12_ * p + m22_ * q + tY_)};
}

NSBezierPath NSAffineTransform::transformBezierPath(const NSBezierPath& path) const {
    NSBezierPath result = NSBezierPath::bezierPath();
    for (const NSBezierPathElement& element : path.elements()) {
        switch (element.kind) {
            case NSBezierPathElement::Kind::moveTo:
                result.moveToPoint(transformPoint(element.point));
                break;
            case NSBezierPathElement::Kind::lineTo:
                result.lineToPoint(transformPoint(element.point));
                break;
            case NSBezierPathElement::Kind::closePath:
                result.closePath();
                break;
        }
    }
    return result;
}
