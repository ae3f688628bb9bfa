#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/Result.h"
#include "drawing/NSBezierPath.h"
#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/exact/CoverageMap.h"

namespace kit::probe::exact {

/// What a stroke of a closed outline covers by the stroke rules every renderer of the kit is
/// held to, in exact arithmetic: the union of each segment's rectangle and each vertex's join
/// (a miter wedge while the miter is within the limit, a bevel triangle past it), however
/// short a segment is. A closing segment of 1e-5 pixel has a direction, and so makes two
/// joins where the outline without it has one; this draws them.
class ExactStroke {
  public:
    /// The stroke of the closed outline through `vertices` in `style`. Points equal to the one
    /// before are dropped, as every renderer drops them. Fails for round joins and for the
    /// even-odd rule, which it does not draw.
    static Result<ExactStroke> make(std::span<const NSPoint> vertices, const StrokeStyle& style);

    ExactStroke(ExactStroke&&) noexcept;
    ExactStroke& operator=(ExactStroke&&) noexcept;
    ~ExactStroke();

    /// The covered area, exact until it is rounded to a double.
    double area() const;

    /// Each pixel's covered share of its square, exact until it is rounded to a float.
    CoverageMap coverage(const CoverageFrame& frame) const;

  private:
    struct Region;
    explicit ExactStroke(std::unique_ptr<Region> region);
    std::unique_ptr<Region> region_;
};

/// The vertices of a path of one closed subpath of straight segments (a move, lines and a
/// close); fails for any other path.
Result<std::vector<NSPoint>> closedOutlineOf(const NSBezierPath& path);

}  // namespace kit::probe::exact
