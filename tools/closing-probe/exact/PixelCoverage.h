#pragma once

#include "tools/closing-probe/exact/CoverageMap.h"
#include "tools/closing-probe/exact/ExactNumbers.h"

namespace kit::probe::exact {

/// The exact share of each pixel of `frame` that the region inside `boundary` covers, rounded
/// to float at the end. The boundary must be simple rings, the region on their left.
CoverageMap coverageOf(const Boundary& boundary, const CoverageFrame& frame);

/// The region's exact area, rounded at the end.
double areaOf(const Boundary& boundary);

}  // namespace kit::probe::exact
