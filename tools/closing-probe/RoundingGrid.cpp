#include "tools/closing-probe/RoundingGrid.h"

#include <cmath>

namespace kit::probe {

long long RoundingGrid::cellOf(double coordinate) const {
    const double steps = coordinate / step;
    return static_cast<long long>(nearest ? std::nearbyint(steps) : std::floor(steps));
}

double RoundingGrid::boundaryNear(double coordinate) const {
    // Nearest rounding changes half-way between multiples of the step, rounding down at them.
    const double shift = nearest ? 0.5 : 0;
    return (std::round(coordinate / step - shift) + shift) * step;
}

bool RoundingGrid::onTie(double coordinate) const {
    const double steps = coordinate / step;
    return nearest && steps - std::floor(steps) == 0.5;
}

}  // namespace kit::probe
