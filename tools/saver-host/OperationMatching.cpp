#include "tools/saver-host/OperationMatching.h"

#include <algorithm>
#include <bit>

namespace kit {

namespace {

using Operations = std::span<const DrawingOperation>;

/// FNV-1a over 32-bit words: every number of an operation by its bits, so that equal
/// operations hash equal (0 and -0, which compare equal, hash apart and stay unpaired).
class Hash {
  public:
    void add(std::uint32_t word) { value_ = (value_ ^ word) * 0x100000001B3u; }
    void add(float number) { add(std::bit_cast<std::uint32_t>(number)); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325u;
};

std::uint64_t hashOf(const DrawingOperation& operation) {
    Hash hash;
    hash.add(static_cast<std::uint32_t>(operation.kind));
    hash.add(operation.color.redComponent());
    hash.add(operation.color.greenComponent());
    hash.add(operation.color.blueComponent());
    hash.add(operation.color.alphaComponent());
    if (operation.kind == DrawingOperation::Kind::fillRect) {
        hash.add(operation.rect.origin.x);
        hash.add(operation.rect.origin.y);
        hash.add(operation.rect.size.width);
        hash.add(operation.rect.size.height);
    } else {
        for (const NSBezierPathElement& element : operation.path.elements()) {
            hash.add(static_cast<std::uint32_t>(element.kind));
            hash.add(element.point.x);
            hash.add(element.point.y);
        }
    }
    return hash.value();
}

}  // namespace

void OperationMatcher::Painting::take(Operations operations) {
    index.clear();
    hash.clear();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (operations[i].kind == DrawingOperation::Kind::color) continue;
        index.push_back(i);
        hash.push_back(hashOf(operations[i]));
    }
}

void OperationMatcher::findUniqueAnchors(Operations before, Operations after) {
    // Sorted by hash, with before's occurrence ahead of after's, an operation that occurs
    // once in each pass is a run of two: sorting needs no memory beyond the list.
    occurrences_.clear();
    for (std::size_t i = 0; i < before_.hash.size(); ++i) {
        occurrences_.push_back({before_.hash[i], false, i});
    }
    for (std::size_t j = 0; j < after_.hash.size(); ++j) {
        occurrences_.push_back({after_.hash[j], true, j});
    }
    std::sort(occurrences_.begin(), occurrences_.end(),
              [](const Occurrence& a, const Occurrence& b) {
                  return a.hash != b.hash ? a.hash < b.hash : a.inAfter < b.inAfter;
              });
    anchors_.clear();
    for (auto run = occurrences_.begin(); run != occurrences_.end();) {
        const auto end = std::find_if(run, occurrences_.end(),
                                      [&](const Occurrence& o) { return o.hash != run->hash; });
        if (end - run == 2 && !run[0].inAfter && run[1].inAfter &&
            before[before_.index[run[0].position]] == after[after_.index[run[1].position]]) {
            anchors_.push_back({run[0].position, run[1].position});
        }
        run = end;
    }
    std::sort(anchors_.begin(), anchors_.end(),
              [](const Pair& a, const Pair& b) { return a.before < b.before; });
}

void OperationMatcher::findLongestRising() {
    // Patience sorting: per run length, the anchor ending the best run so far.
    tails_.clear();
    previous_.resize(anchors_.size());
    for (std::size_t k = 0; k < anchors_.size(); ++k) {
        const auto place = std::lower_bound(
            tails_.begin(), tails_.end(), anchors_[k].after,
            [&](std::size_t tail, std::size_t after) { return anchors_[tail].after < after; });
        previous_[k] = place == tails_.begin() ? k : *(place - 1);
        if (place == tails_.end()) {
            tails_.push_back(k);
        } else {
            *place = k;
        }
    }
    run_.clear();
    if (tails_.empty()) return;
    for (std::size_t k = tails_.back();; k = previous_[k]) {
        run_.push_back(anchors_[k]);
        if (previous_[k] == k) break;
    }
    std::reverse(run_.begin(), run_.end());
}

const OperationMatching& OperationMatcher::match(Operations before, Operations after) {
    matching_.before.assign(before.size(), false);
    matching_.after.assign(after.size(), false);
    before_.take(before);
    after_.take(after);
    const auto pair = [&](std::size_t i, std::size_t j) {
        matching_.before[before_.index[i]] = true;
        matching_.after[after_.index[j]] = true;
    };
    const auto equal = [&](std::size_t i, std::size_t j) {
        return before_.hash[i] == after_.hash[j] &&
               before[before_.index[i]] == after[after_.index[j]];
    };
    // Between two kept anchors (and before the first, after the last), equal operations are
    // paired onward from the one before and backward from the one after.
    std::size_t fromBefore = 0, fromAfter = 0;
    const auto fillGap = [&](std::size_t toBefore, std::size_t toAfter) {
        std::size_t i = fromBefore, j = fromAfter;
        for (; i < toBefore && j < toAfter && equal(i, j); ++i, ++j) pair(i, j);
        for (std::size_t k = toBefore, l = toAfter; k > i && l > j && equal(k - 1, l - 1);
             --k, --l) {
            pair(k - 1, l - 1);
        }
    };
    findUniqueAnchors(before, after);
    findLongestRising();
    for (const Pair& anchor : run_) {
        fillGap(anchor.before, anchor.after);
        pair(anchor.before, anchor.after);
        fromBefore = anchor.before + 1;
        fromAfter = anchor.after + 1;
    }
    fillGap(before_.index.size(), after_.index.size());
    return matching_;
}

}  // namespace kit
