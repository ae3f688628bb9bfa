#include "drawing/Subpath.h"

#include <optional>

namespace kit {

std::vector<Subpath> subpathsOf(const NSBezierPath& path) {
    std::vector<Subpath> subpaths;
    // Where a lineTo that finds no open subpath starts its own: nowhere before the first
    // point, the closed subpath's first point after a closePath.
    std::optional<NSPoint> restart;
    bool open = false;
    for (const NSBezierPathElement& element : path.elements()) {
        switch (element.kind) {
            case NSBezierPathElement::Kind::moveTo:
                subpaths.push_back({{element.point}, false});
                open = true;
                break;
            case NSBezierPathElement::Kind::lineTo:
                if (!open) {
                    subpaths.push_back({{restart.value_or(element.point)}, false});
                    open = true;
                    if (!restart) break;
                }
                subpaths.back().points.push_back(element.point);
                break;
            case NSBezierPathElement::Kind::closePath:
                if (!open) break;
                subpaths.back().closed = true;
                restart = subpaths.back().points.front();
                open = false;
                break;
        }
    }
    return subpaths;
}

}  // namespace kit
