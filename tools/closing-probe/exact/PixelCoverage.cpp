#include "tools/closing-probe/exact/PixelCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace kit::probe::exact {

namespace {

Number whole(long n) {
    return Number(static_cast<double>(n));
}

// The integer n with n ≤ v < n + 1, decided exactly.
long floorOf(const Number& v) {
    long n = static_cast<long>(std::floor(CGAL::to_double(v)));
    if (v < whole(n)) {
        --n;
    } else if (v >= whole(n + 1)) {
        ++n;
    }
    return n;
}

// What a stretch of boundary inside one pixel adds there (∫ x dy, x from the pixel's left
// side) and to every pixel left of it in its row (its rise): by Green's theorem a pixel's
// covered area is its own stretches' share plus the rise of all stretches right of it.
// The rise comes in doubles too, for the whole sums of a row (below): a share whose exact
// value is 0 makes CORE prove it 0, which takes thousands of bits.
struct PixelShare {
    long column;
    long row;
    Number area;
    Number rise;
    double approximateRise;
};

struct Crossing {
    Number along;
    Point at;
};

// Where the edge from `a` to `b` crosses the lines x = k (or y = k, with `axis` 1), in the
// order it meets them.
std::vector<Crossing> crossingsOf(const Point& a, const Point& b, int axis) {
    const Number from = a.cartesian(axis);
    const Number to = b.cartesian(axis);
    if (from == to) return {};
    const bool rising = to > from;
    const long first = floorOf(rising ? from : to) + 1;
    const long last = -floorOf(-(rising ? to : from)) - 1;
    const Number perUnit = 1 / (to - from);
    std::vector<Crossing> crossings;
    for (long i = 0; i <= last - first; ++i) {
        const long k = rising ? first + i : last - i;
        const Number along = (whole(k) - from) * perUnit;
        const Point at = axis == 0 ? Point(whole(k), a.y() + along * (b.y() - a.y()))
                                   : Point(a.x() + along * (b.x() - a.x()), whole(k));
        crossings.push_back({along, at});
    }
    return crossings;
}

// The edge cut at every pixel line, in order; a crossing of both lines at a pixel's corner
// counts once.
std::vector<Point> cutAtPixelLines(const BoundaryEdge& edge) {
    const std::vector<Crossing> columns = crossingsOf(edge.from, edge.to, 0);
    const std::vector<Crossing> rows = crossingsOf(edge.from, edge.to, 1);
    std::vector<Point> points{edge.from};
    std::size_t c = 0, r = 0;
    while (c < columns.size() || r < rows.size()) {
        if (r == rows.size() || (c < columns.size() && columns[c].along < rows[r].along)) {
            points.push_back(columns[c++].at);
        } else {
            if (c < columns.size() && columns[c].along == rows[r].along) ++c;
            points.push_back(rows[r++].at);
        }
    }
    points.push_back(edge.to);
    return points;
}

std::vector<PixelShare> sharesOf(const Boundary& boundary) {
    std::vector<PixelShare> shares;
    for (const BoundaryEdge& edge : boundary) {
        const std::vector<Point> points = cutAtPixelLines(edge);
        // A level edge adds nothing, but marks the pixels it crosses as crossed.
        const bool level = edge.from.y() == edge.to.y();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point& p = points[i];
            const Point& q = points[i + 1];
            const Number midX = (p.x() + q.x()) / 2;
            const long column = floorOf(midX);
            const long row = floorOf((p.y() + q.y()) / 2);
            if (level) {
                shares.push_back({column, row, 0, 0, 0});
            } else {
                const Number rise = q.y() - p.y();
                shares.push_back({column, row, rise * (midX - whole(column)), rise,
                                  CGAL::to_double(q.y()) - CGAL::to_double(p.y())});
            }
        }
    }
    // Each row from its right end, as its pixels are summed.
    std::sort(shares.begin(), shares.end(), [](const PixelShare& s, const PixelShare& t) {
        return s.row != t.row ? s.row < t.row : s.column > t.column;
    });
    return shares;
}

float toFloat(const Number& v) {
    // Good to 60 bits (or 2^-160 near zero) before the float's 24.
    return static_cast<float>(v.approx(60, 160).doubleValue());
}

// The rises right of a point of a row, summed: exactly, and in doubles. Where the sum is
// known to be a whole number (the coverage of a pixel that no boundary crosses), the doubles
// give it, to within far less than a half, and the exact sum starts again from it: the sums
// stay short, and so does each exact evaluation.
struct RiseSum {
    Number exact = 0;
    double approximate = 0;

    void add(const Number& rise, double approximateRise) {
        exact += rise;
        approximate += approximateRise;
    }
    long snapToWhole() {
        const long n = std::lround(approximate);
        exact = whole(n);
        approximate = static_cast<double>(n);
        return n;
    }
};

// Fills one row of `map` from its shares (those of `row`, in falling column order).
void fillRow(std::span<const PixelShare> shares, const CoverageFrame& frame, CoverageMap& map) {
    const long row = shares.front().row;
    float* values =
        map.values.data() + static_cast<std::size_t>(frame.bottom + frame.height - 1 - row) *
                                static_cast<std::size_t>(frame.width);
    auto fill = [&](long fromColumn, long toColumn, float value) {
        const long from = std::max<long>(fromColumn, frame.left);
        const long to = std::min<long>(toColumn, frame.left + frame.width);
        for (long c = from; c < to; ++c) values[c - frame.left] = value;
    };
    RiseSum rightOf;
    long previous = frame.left + frame.width;
    for (std::size_t i = 0; i < shares.size();) {
        const long column = shares[i].column;
        if (column + 1 < previous)
            fill(column + 1, previous, static_cast<float>(rightOf.snapToWhole()));
        Number area = 0;
        RiseSum rise;
        for (; i < shares.size() && shares[i].column == column; ++i) {
            area += shares[i].area;
            rise.add(shares[i].rise, shares[i].approximateRise);
        }
        fill(column, column + 1, toFloat(area + rightOf.exact));
        rightOf.add(rise.exact, rise.approximate);
        previous = column;
    }
    fill(frame.left, previous, static_cast<float>(rightOf.snapToWhole()));
}

}  // namespace

CoverageMap coverageOf(const Boundary& boundary, const CoverageFrame& frame) {
    CoverageMap map{frame.width, frame.height,
                    std::vector<float>(static_cast<std::size_t>(frame.width) *
                                       static_cast<std::size_t>(frame.height))};
    const std::vector<PixelShare> shares = sharesOf(boundary);
    for (std::size_t i = 0; i < shares.size();) {
        std::size_t end = i;
        while (end < shares.size() && shares[end].row == shares[i].row) ++end;
        if (shares[i].row >= frame.bottom && shares[i].row < frame.bottom + frame.height) {
            fillRow(std::span(shares).subspan(i, end - i), frame, map);
        }
        i = end;
    }
    return map;
}

double areaOf(const Boundary& boundary) {
    Number twice = 0;
    for (const BoundaryEdge& e : boundary) {
        twice += e.from.x() * e.to.y() - e.to.x() * e.from.y();
    }
    return CGAL::to_double(twice / 2);
}

}  // namespace kit::probe::exact
