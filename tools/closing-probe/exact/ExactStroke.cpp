/*
 * Puts the exact geometry behind a plain interface: a stroke is turned into its region's boundary
 * once, when it is made, and area and coverage are both computed from that. Styles it cannot draw
 * are refused before any geometry is built.
 */
#include "tools/closing-probe/exact/ExactStroke.h"

#include "tools/closing-probe/exact/PixelCoverage.h"
#include "tools/closing-probe/exact/StrokeRegion.h"

namespace kit::probe::exact {

// Defined here so that the header need not include the exact number types.
struct ExactStroke::Region {
    Boundary boundary;
};

ExactStroke::ExactStroke(std::unique_ptr<Region> region) : region_(std::move(region)) {}
// Moving leaves the source without a region, so it may then only be assigned to or destroyed.
ExactStroke::ExactStroke(ExactStroke&&) noexcept = default;
ExactStroke& ExactStroke::operator=(ExactStroke&&) noexcept = default;
// Defaulted here because unique_ptr can delete a Region only where the type is complete.
ExactStroke::~ExactStroke() = default;

Result<ExactStroke> ExactStroke::make(std::span<const NSPoint> vertices, const StrokeStyle& style) {
    if (style.join == LineJoin::round) {
        return Error{"round joins are not drawn exactly: their arcs' areas are not algebraic"};
    }
    if (style.fillRule != FillRule::nonZero) {
        return Error{"only the non-zero rule is drawn exactly"};
    }
    return ExactStroke(std::make_unique<Region>(Region{strokeBoundary(vertices, style)}));
}

double ExactStroke::area() const {
    return areaOf(region_->boundary);
}

CoverageMap ExactStroke::coverage(const CoverageFrame& frame) const {
    return coverageOf(region_->boundary, frame);
}

Result<std::vector<NSPoint>> closedOutlineOf(const NSBezierPath& path) {
    using Kind = NSBezierPathElement::Kind;
    const std::vector<NSBezierPathElement>& elements = path.elements();
    if (elements.size() < 2 || elements.front().kind != Kind::moveTo ||
        elements.back().kind != Kind::closePath) {
        return Error{"not a closed outline: a path of one move, lines and a close is"};
    }
    std::vector<NSPoint> vertices;
    // Stops before the close, which adds no vertex: a move, three lines and a close give four. A
    // second move is refused like a curve.
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        if (i > 0 && elements[i].kind != Kind::lineTo) {
            return Error{"not a closed outline: a path of one move, lines and a close is"};
        }
        vertices.push_back(elements[i].point);
    }
    return vertices;
}

}  // namespace kit::probe::exact
