#pragma once

// The exact geometry behind ExactStroke, for its own sources only: CGAL's kernel of exact
// constructions with square roots. Its numbers are CORE's expressions: each keeps the
// operations that made it (+, -, x, /, square root of rationals built from the outline's
// floats) and is evaluated to whatever precision a decision needs, so every comparison is
// decided exactly, however close its sides lie. Plain rationals would not do: the sides of a
// stroke lie half a width from the outline along its normal, which needs the length |q - p|.

#include <CGAL/Exact_predicates_exact_constructions_kernel_with_sqrt.h>

#include <vector>

namespace kit::probe::exact {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel_with_sqrt;
using Number = Kernel::FT;
using Point = Kernel::Point_2;

/// One edge of a region's boundary, directed so that the region lies on its left.
struct BoundaryEdge {
    Point from;
    Point to;
};

using Boundary = std::vector<BoundaryEdge>;

}  // namespace kit::probe::exact
