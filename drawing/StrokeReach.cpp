#include "drawing/StrokeReach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kit {

namespace {

// How far a renderer may move a point before it measures a corner's angle: the X renderer
// puts every point on the pixel it lies in; the others keep a 256th of a pixel or better.
constexpr double pointPrecision = 1;
// The longest miter any renderer draws, as a multiple of the miter limit: the X server's core
// protocol bevels only corners sharper than 11°, where a limit of 10 means 11.48°, which lets
// its miters grow to 10.43 line widths; the others keep to the limit within their rounding.
constexpr double miterSlack = 1.05;

double halfWidth(const StrokeStyle& style) {
    return std::abs(double{style.width}) / 2;
}

double capReach(const StrokeStyle& style) {
    return halfWidth(style) * (style.cap == LineCap::square ? std::numbers::sqrt2 : 1);
}

// Walks one subpath's points in order, adding each point grown by its reach: a corner's once
// both its neighbours are known, the ends' when the subpath is done, closed or not.
class SubpathWalk {
  public:
    SubpathWalk(const StrokeStyle& style, ViewExtent& extent) : style_(style), extent_(extent) {}

    void start(NSPoint point) {
        finish(false);
        first_ = last_ = point;
        count_ = 1;
    }

    void lineTo(NSPoint point) {
        if (count_ >= 2) corner(beforeLast_, last_, point);
        if (count_ == 1) second_ = point;
        beforeLast_ = last_;
        last_ = point;
        ++count_;
    }

    bool isOpen() const { return count_ > 0; }
    NSPoint first() const { return first_; }

    /// Ends the subpath, if one is open; `closed` joins its last point back to its first.
    void finish(bool closed) {
        if (count_ == 0) return;
        if (closed && count_ == 1) {
            // A closed subpath of one point: a dot in whatever the cap and join make of it.
            add(first_, strokeReach(style_));
        } else if (closed) {
            corner(beforeLast_, last_, first_);
            corner(last_, first_, second_);
        } else {
            add(first_, capReach(style_));
            add(last_, capReach(style_));
        }
        count_ = 0;
    }

  private:
    void corner(NSPoint from, NSPoint at, NSPoint to) { add(at, joinReach(from, at, to, style_)); }
    void add(NSPoint point, double reach) { extent_.add(point.x, point.y, reach); }

    const StrokeStyle& style_;
    ViewExtent& extent_;
    NSPoint first_, second_, beforeLast_, last_;
    int count_ = 0;
};

}  // namespace

ViewExtent::ViewExtent()
    : left(std::numeric_limits<double>::infinity()),
      bottom(std::numeric_limits<double>::infinity()),
      right(-std::numeric_limits<double>::infinity()),
      top(-std::numeric_limits<double>::infinity()) {}

void ViewExtent::add(double x, double y, double reach) {
    finite = finite && std::isfinite(x) && std::isfinite(y) && std::isfinite(reach);
    left = std::min(left, x - reach);
    right = std::max(right, x + reach);
    bottom = std::min(bottom, y - reach);
    top = std::max(top, y + reach);
}

double strokeReach(const StrokeStyle& style) {
    const double joins =
        style.join == LineJoin::miter ? std::max(1.0, double{style.miterLimit}) : 1;
    const double caps = style.cap == LineCap::square ? std::numbers::sqrt2 : 1;
    return halfWidth(style) * std::max(joins, caps);
}

double joinReach(NSPoint from, NSPoint at, NSPoint to, const StrokeStyle& style) {
    if (style.join != LineJoin::miter) return halfWidth(style);
    // The longest miter that any renderer keeps rather than bevels.
    const double longest = std::max(1.0, double{style.miterLimit}) * miterSlack;
    const double ux = double{from.x} - at.x, uy = double{from.y} - at.y;
    const double vx = double{to.x} - at.x, vy = double{to.y} - at.y;
    const double u = std::sqrt(ux * ux + uy * uy), v = std::sqrt(vx * vx + vy * vy);
    // A side no longer than the points may move can point any way in a renderer's hands.
    if (!(u > 2 * pointPrecision && v > 2 * pointPrecision)) return halfWidth(style) * longest;
    // All in sines and cosines, which a frame of many corners takes far less time over than
    // over the angles themselves. The corner's angle θ between its sides:
    const double cosine = (ux * vx + uy * vy) / (u * v);
    const double sine = std::abs(ux * vy - uy * vx) / (u * v);
    // Each side's direction may turn by as much as its ends moving by the precision turns it:
    // by δ, where sin δ is twice the precision over the side's length; both turn by δ1 + δ2.
    const double s1 = 2 * pointPrecision / u, s2 = 2 * pointPrecision / v;
    const double c1 = std::sqrt(1 - s1 * s1), c2 = std::sqrt(1 - s2 * s2);
    const double doubtSine = s1 * c2 + c1 * s2, doubtCosine = c1 * c2 - s1 * s2;
    // The widest angle the renderer may see, θ + δ, still bevels (it lies below the angle
    // whose miter is the longest, and not past a straight line): then so does every angle.
    const double widestSine = sine * doubtCosine + cosine * doubtSine;
    const double widestCosine = cosine * doubtCosine - sine * doubtSine;
    const double limitCosine = 1 - 2 / (longest * longest);
    if (widestSine >= 0 && widestCosine > limitCosine) return halfWidth(style);
    // Otherwise the miter of the narrowest, θ - δ, which reaches 1 / sin((θ - δ) / 2) half
    // widths: √(2 / (1 - cos(θ - δ))), without end for no angle at all.
    const double narrowestSine = sine * doubtCosine - cosine * doubtSine;
    const double narrowestCosine = cosine * doubtCosine + sine * doubtSine;
    if (!(narrowestSine > 0)) return halfWidth(style) * longest;
    return halfWidth(style) * std::min(longest, std::sqrt(2 / (1 - narrowestCosine)));
}

ViewExtent strokeExtent(const NSBezierPath& path, const StrokeStyle& style) {
    ViewExtent extent;
    SubpathWalk walk(style, extent);
    // Where a lineTo that finds no open subpath starts its own: nowhere before the first
    // point, the closed subpath's first point after a closePath.
    bool restarts = false;
    NSPoint restart;
    for (const NSBezierPathElement& element : path.elements()) {
        switch (element.kind) {
            case NSBezierPathElement::Kind::moveTo:
                walk.start(element.point);
                break;
            case NSBezierPathElement::Kind::lineTo:
                if (!walk.isOpen()) {
                    walk.start(restarts ? restart : element.point);
                    if (!restarts) break;
                }
                walk.lineTo(element.point);
                break;
            case NSBezierPathElement::Kind::closePath:
                if (!walk.isOpen()) break;
                restart = walk.first();
                restarts = true;
                walk.finish(true);
                break;
        }
    }
    walk.finish(false);
    return extent;
}

}  // namespace kit
