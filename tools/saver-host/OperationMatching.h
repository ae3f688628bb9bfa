#pragma once

#include <span>
#include <vector>

#include "drawing/DrawingOperation.h"

namespace kit {

/// Which operations two passes have in common, in the same order: for each operation of
/// either pass, whether it is paired with an equal one of the other, the pairs in the order of
/// both passes. Colours made current are never paired (they paint nothing; each operation
/// carries its own).
///
/// The pairing is a diff in time proportional to the number of operations (give or take a
/// logarithm): operations that occur once in each pass anchor it, the longest run of anchors
/// in the same order in both is kept, and equal neighbours of the kept ones are paired too.
/// So an operation added, removed or changed anywhere leaves the others paired, though a
/// pass that repeats operations may leave some of its equal ones unpaired.
struct OperationMatching {
    std::vector<bool> before;
    std::vector<bool> after;
};

/// Pairs the operations of `before` with those of `after`.
OperationMatching matchOperations(std::span<const DrawingOperation> before,
                                  std::span<const DrawingOperation> after);

}  // namespace kit
