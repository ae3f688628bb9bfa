#include "drawing/NSBezierPath.h"

#include <algorithm>

#include "drawing/ShortestDecimal.h"

void NSBezierPath::moveToPoint(NSPoint point) {
    elements_.push_back({Element::Kind::moveTo, point});
}

void NSBezierPath::lineToPoint(NSPoint point) {
    elements_.push_back({Element::Kind::lineTo, point});
}

void NSBezierPath::closePath() {
    elements_.push_back({Element::Kind::closePath, {}});
}

NSRect NSBezierPath::bounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Element& element : elements_) {
        if (element.kind == Element::Kind::closePath) continue;
        const NSPoint p = element.point;
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

namespace {

const char* kindName(NSBezierPathElement::Kind kind) {
    switch (kind) {
        case NSBezierPathElement::Kind::moveTo:
            return "moveto";
        case NSBezierPathElement::Kind::lineTo:
            return "lineto";
        case NSBezierPathElement::Kind::closePath:
            return "closepath";
    }
    return "?";
}

}  // namespace

std::string NSBezierPath::description() const {
    const NSRect b = bounds();
    std::string text = "Path: " + std::to_string(elements_.size()) + " elements, bounds {{" +
                       kit::shortestDecimal(b.origin.x) + ", " + kit::shortestDecimal(b.origin.y) +
                       "}, {" + kit::shortestDecimal(b.size.width) + ", " +
                       kit::shortestDecimal(b.size.height) + "}}";
    for (const Element& element : elements_) {
        text += "\n  ";
        text += kindName(element.kind);
        if (element.kind != Element::Kind::closePath) {
            text += ' ' + kit::shortestDecimal(element.point.x) + ' ' +
                    kit::shortestDecimal(element.point.y);
        }
    }
    return text;
}
