#include "tests/saver-host/DriftingShapesView.h"

#include <cmath>
#include <utility>

#include "drawing/NSBezierPath.h"

bool DriftingShapesView::initWithFrame(NSRect frame, bool isPreview) {
    if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
    setAnimationTimeInterval(1.0 / 60);
    for (int i = 0; i < 12; ++i) shapes_.push_back(newShape());
    // Two that stand still, one on the other, to trade places in the list now and then.
    shapes_[0].velocity = shapes_[1].velocity = {};
    shapes_[1].centre = shapes_[0].centre;
    shapes_[0].size = 25;
    return true;
}

float DriftingShapesView::next(float low, float high) {
    state_ = state_ * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
}

DriftingShapesView::Shape DriftingShapesView::newShape() {
    const NSSize view = bounds().size;
    const bool drifts = next(0, 1) < 0.5f;
    return Shape{{next(0, view.width), next(0, view.height)},
                 drifts ? NSPoint{next(-3, 3), next(-3, 3)} : NSPoint{},
                 next(3, 30),
                 3 + static_cast<int>(next(0, 10)),
                 NSColor::colorWithCalibratedRed(next(0.1f, 1), next(0.1f, 1), next(0.1f, 1),
                                                 next(0.5f, 1))};
}

void DriftingShapesView::animateOneFrame() {
    ++frames_;
    const NSSize view = bounds().size;
    for (Shape& shape : shapes_) {
        // Out past an edge by the shape's size, then back in at the other.
        const auto wrap = [&](float position, float extent) {
            if (position > extent + shape.size) return position - extent - 2 * shape.size;
            if (position < -shape.size) return position + extent + 2 * shape.size;
            return position;
        };
        shape.centre = {wrap(shape.centre.x + shape.velocity.x, view.width),
                        wrap(shape.centre.y + shape.velocity.y, view.height)};
    }
    if (frames_ % 31 == 0) std::swap(shapes_[0], shapes_[1]);
    if (frames_ % 23 == 0) {
        shapes_.erase(shapes_.begin() + static_cast<std::ptrdiff_t>(shapes_.size() / 2));
        shapes_.push_back(newShape());
    }
    setNeedsDisplay(true);
}

void DriftingShapesView::drawRect(NSRect rect) {
    if (background) ScreenSaverView::drawRect(rect);
    for (const Shape& shape : shapes_) {
        NSBezierPath path = NSBezierPath::bezierPath();
        for (int corner = 0; corner < shape.sides; ++corner) {
            const double angle = 2 * M_PI * corner / shape.sides;
            // An even count makes a star whose points are sharp: with six, sharp enough for a
            // miter several line widths long; with more, sharp enough to be bevelled.
            const float radius =
                shape.sides % 2 == 0 && corner % 2 == 1 ? shape.size * 0.15f : shape.size;
            const NSPoint vertex{shape.centre.x + radius * static_cast<float>(std::sin(angle)),
                                 shape.centre.y + radius * static_cast<float>(std::cos(angle))};
            if (corner == 0) {
                path.moveToPoint(vertex);
            } else {
                path.lineToPoint(vertex);
            }
        }
        // The last vertex a hair from the first, so the closing segment is almost nothing.
        const NSPoint first = path.elements().front().point;
        path.lineToPoint({std::nextafter(first.x, first.x + 1), first.y});
        path.closePath();
        shape.color.set();
        if (fills) {
            path.fill();
        } else {
            path.stroke();
        }
    }
}
