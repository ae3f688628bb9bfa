#pragma once

#include <cstddef>
#include <vector>

namespace kit::probe::exact {

/// Whole pixels of a view (y up): the columns from `left` and the rows from `bottom`, in view
/// units, each pixel the unit square at its lower-left corner.
struct CoverageFrame {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
};

/// How much of each pixel's square a region covers, 0 to 1: a picture through a box filter,
/// in the rows of an image (the top one first).
struct CoverageMap {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float at(int column, int rowFromTop) const {
        return values[static_cast<std::size_t>(rowFromTop) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
    }
    friend bool operator==(const CoverageMap&, const CoverageMap&) = default;
};

}  // namespace kit::probe::exact
