#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drawing/DrawingOperation.h"

namespace kit {

/// Which operations two passes have in common, in the same order: for each operation of
/// either pass, whether it is paired with an equal one of the other, the pairs in the order of
/// both passes. Colours made current are never paired (they paint nothing; each operation
/// carries its own).
struct OperationMatching {
    std::vector<bool> before;
    std::vector<bool> after;
};

/// Pairs the operations of two passes (OperationMatching), keeping its working memory from
/// one call to the next, so that a host matching pass after pass allocates nothing once
/// passes of as many operations have been matched.
///
/// The pairing is a diff in time proportional to the number of operations, give or take a
/// logarithm: operations that occur once in each pass anchor it, the longest run of anchors
/// in the same order in both is kept, and equal neighbours of the kept ones are paired too.
/// So an operation added, removed or changed anywhere leaves the others paired, though a
/// pass that repeats operations may leave some of its equal ones unpaired.
class OperationMatcher {
  public:
    /// Pairs the operations of `before` with those of `after`; the result stays as it is
    /// until the next call.
    const OperationMatching& match(std::span<const DrawingOperation> before,
                                   std::span<const DrawingOperation> after);

  private:
    /// The operations of a pass that paint, by their index in it, and their hashes.
    struct Painting {
        std::vector<std::size_t> index;
        std::vector<std::uint64_t> hash;

        void take(std::span<const DrawingOperation> operations);
    };
    struct Pair {
        std::size_t before, after;  // positions in the Painting lists
    };
    /// A painting operation of either pass, by its hash.
    struct Occurrence {
        std::uint64_t hash;
        bool inAfter;
        std::size_t position;  // in its pass's Painting lists
    };

    /// Into anchors_: the pairs of operations that occur exactly once in each pass, in the
    /// order of `before`.
    void findUniqueAnchors(std::span<const DrawingOperation> before,
                           std::span<const DrawingOperation> after);
    /// Into run_: the longest run of anchors whose `after` positions rise too.
    void findLongestRising();

    OperationMatching matching_;
    Painting before_, after_;
    std::vector<Occurrence> occurrences_;
    std::vector<Pair> anchors_;
    std::vector<std::size_t> tails_;
    std::vector<std::size_t> previous_;
    std::vector<Pair> run_;
};

}  // namespace kit
