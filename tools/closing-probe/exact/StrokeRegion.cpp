#include "tools/closing-probe/exact/StrokeRegion.h"

#include <CGAL/Polygon_2.h>
#include <CGAL/Polygon_set_2.h>

#include <iterator>

namespace kit::probe::exact {

namespace {

using Polygon = CGAL::Polygon_2<Kernel>;
using PolygonSet = CGAL::Polygon_set_2<Kernel>;
using Vector = Kernel::Vector_2;

std::vector<Point> distinctVertices(std::span<const NSPoint> vertices) {
    std::vector<NSPoint> kept;
    for (const NSPoint& p : vertices) {
        if (kept.empty() || !(p == kept.back())) kept.push_back(p);
    }
    while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
    std::vector<Point> points;
    points.reserve(kept.size());
    // A float widens to a double exactly, and a double is an exact number.
    for (const NSPoint& p : kept) points.emplace_back(double(p.x), double(p.y));
    return points;
}

Number crossOf(const Vector& u, const Vector& v) {
    return u.x() * v.y() - u.y() * v.x();
}

// A segment of the outline: where it goes, how long it is, and its left normal half a
// width long.
struct Segment {
    Vector direction;
    Number length;
    Vector halfNormal;
};

Segment segmentOf(const Point& from, const Point& to, const Number& halfWidth) {
    const Vector d = to - from;
    const Number length = CGAL::sqrt(d.squared_length());
    return {d, length, Vector(-d.y(), d.x()) * (halfWidth / length)};
}

Polygon counterClockwise(std::initializer_list<Point> corners) {
    Polygon polygon(corners.begin(), corners.end());
    if (polygon.orientation() == CGAL::CLOCKWISE) polygon.reverse_orientation();
    return polygon;
}

// 1 / sin(θ / 2) ≤ limit, for the angle θ between the segments at the vertex, asked as
// sin²(θ / 2) = (1 + cos of the turn) / 2 ≥ 1 / limit², where both sides are exact.
bool miterWithinLimit(const Segment& in, const Segment& out, float miterLimit) {
    const Number cosTurn = (in.direction * out.direction) / (in.length * out.length);
    const Number limit = double(miterLimit);
    return (1 + cosTurn) * limit * limit >= 2;
}

// The join at `at` between the segment that arrives there and the one that leaves; none
// where they go on straight or turn straight back, for it covers nothing there.
void addJoin(const Point& at, const Segment& in, const Segment& out, const StrokeStyle& style,
             std::vector<Polygon>& pieces) {
    const Number turn = crossOf(in.direction, out.direction);
    if (turn == 0) return;
    // The outer side of a left turn is the right one.
    const Point a = turn > 0 ? at - in.halfNormal : at + in.halfNormal;
    const Point b = turn > 0 ? at - out.halfNormal : at + out.halfNormal;
    if (style.join == LineJoin::miter && miterWithinLimit(in, out, style.miterLimit)) {
        const Number along = crossOf(b - a, out.direction) / turn;
        pieces.push_back(counterClockwise({at, a, a + in.direction * along, b}));
    } else {
        pieces.push_back(counterClockwise({at, a, b}));
    }
}

Boundary boundaryOf(const PolygonSet& region) {
    std::vector<CGAL::Polygon_with_holes_2<Kernel>> parts;
    region.polygons_with_holes(std::back_inserter(parts));
    Boundary boundary;
    // Outer boundaries come counter-clockwise and holes clockwise: the region on the left.
    auto add = [&](const Polygon& ring) {
        for (auto e = ring.edges_begin(); e != ring.edges_end(); ++e) {
            boundary.push_back({e->source(), e->target()});
        }
    };
    for (const auto& part : parts) {
        add(part.outer_boundary());
        for (const Polygon& hole : part.holes()) add(hole);
    }
    return boundary;
}

}  // namespace

Boundary strokeBoundary(std::span<const NSPoint> vertices, const StrokeStyle& style) {
    const std::vector<Point> points = distinctVertices(vertices);
    const std::size_t n = points.size();
    if (n < 2 || !(style.width > 0)) return {};
    const Number halfWidth = Number(double(style.width)) / 2;
    std::vector<Segment> segments;
    segments.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        segments.push_back(segmentOf(points[i], points[(i + 1) % n], halfWidth));
    }
    std::vector<Polygon> pieces;
    pieces.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& from = points[i];
        const Point& to = points[(i + 1) % n];
        const Vector& side = segments[i].halfNormal;
        pieces.push_back(counterClockwise({from - side, to - side, to + side, from + side}));
        addJoin(points[i], segments[(i + n - 1) % n], segments[i], style, pieces);
    }
    PolygonSet region;
    region.join(pieces.begin(), pieces.end());
    return boundaryOf(region);
}

}  // namespace kit::probe::exact
