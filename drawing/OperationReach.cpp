#include "drawing/OperationReach.h"

#include <algorithm>
#include <cmath>

#include "drawing/StrokeReach.h"

namespace kit {

namespace {

// The box that painting `operation` can reach, before anti-aliasing.
ViewExtent extentOf(const DrawingOperation& operation, const StrokeStyle& style) {
    ViewExtent extent;
    if (operation.kind == DrawingOperation::Kind::fillRect) {
        // Both corners, so that a rectangle of negative size counts the way it is painted.
        const NSRect& r = operation.rect;
        extent.add(r.origin.x, r.origin.y);
        extent.add(double{r.origin.x} + r.size.width, double{r.origin.y} + r.size.height);
        return extent;
    }
    if (operation.kind == DrawingOperation::Kind::stroke)
        return strokeExtent(operation.path, style);
    for (const NSBezierPathElement& element : operation.path.elements()) {
        if (element.kind != NSBezierPathElement::Kind::closePath) {
            extent.add(element.point.x, element.point.y);
        }
    }
    return extent;
}

}  // namespace

PixelRect pixelsReached(const DrawingOperation& operation, const StrokeStyle& style, int width,
                        int height) {
    if (operation.kind == DrawingOperation::Kind::color) return {};
    const ViewExtent extent = extentOf(operation, style);
    if (!extent.finite) return {0, 0, width, height};
    // An empty path paints nothing.
    if (extent.isEmpty()) return {};
    const double grow = 1;  // a pixel for anti-aliasing
    // Columns from the left, rows from the top: the view's y runs up from the image's bottom.
    const double x0 = std::max(0.0, std::floor(extent.left - grow));
    const double x1 = std::min(static_cast<double>(width), std::ceil(extent.right + grow));
    const double y0 = std::max(0.0, std::floor(height - extent.top - grow));
    const double y1 =
        std::min(static_cast<double>(height), std::ceil(height - extent.bottom + grow));
    if (!(x0 < x1 && y0 < y1)) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

bool fillsWholePixels(const DrawingOperation& operation) {
    const auto whole = [](float v) { return std::isfinite(v) && std::floor(v) == v; };
    const NSRect& r = operation.rect;
    return operation.kind == DrawingOperation::Kind::fillRect && whole(r.origin.x) &&
           whole(r.origin.y) && whole(r.size.width) && whole(r.size.height);
}

PixelRect opaquePixels(const DrawingOperation& operation, int width, int height) {
    if (!fillsWholePixels(operation) || operation.color.alphaComponent() != 1) return {};
    return PixelRect::covering(operation.rect, width, height);
}

}  // namespace kit
