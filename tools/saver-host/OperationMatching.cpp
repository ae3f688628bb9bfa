#include "tools/saver-host/OperationMatching.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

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

/// The operations of a pass that paint, by their index in it, and their hashes.
struct Painting {
    std::vector<std::size_t> index;
    std::vector<std::uint64_t> hash;

    explicit Painting(Operations operations) {
        for (std::size_t i = 0; i < operations.size(); ++i) {
            if (operations[i].kind == DrawingOperation::Kind::color) continue;
            index.push_back(i);
            hash.push_back(hashOf(operations[i]));
        }
    }
};

struct Pair {
    std::size_t before, after;  // positions in the Painting lists
};

/// Pairs of operations that occur exactly once in each pass, in the order of `before`.
std::vector<Pair> uniqueAnchors(Operations before, const Painting& a, Operations after,
                                const Painting& b) {
    struct Seen {
        std::size_t inBefore = 0, inAfter = 0;
        std::size_t after = 0;
    };
    std::unordered_map<std::uint64_t, Seen> seen;
    seen.reserve(a.hash.size() + b.hash.size());
    for (const std::uint64_t hash : a.hash) ++seen[hash].inBefore;
    for (std::size_t j = 0; j < b.hash.size(); ++j) {
        Seen& s = seen[b.hash[j]];
        ++s.inAfter;
        s.after = j;
    }
    std::vector<Pair> anchors;
    for (std::size_t i = 0; i < a.hash.size(); ++i) {
        const Seen& s = seen[a.hash[i]];
        if (s.inBefore == 1 && s.inAfter == 1 && before[a.index[i]] == after[b.index[s.after]]) {
            anchors.push_back({i, s.after});
        }
    }
    return anchors;
}

/// The longest run of anchors whose `after` positions rise too (patience sorting).
std::vector<Pair> longestRising(const std::vector<Pair>& anchors) {
    std::vector<std::size_t> tails;  // per run length, the anchor ending the best run so far
    std::vector<std::size_t> previous(anchors.size());
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const auto place = std::lower_bound(
            tails.begin(), tails.end(), anchors[k].after,
            [&](std::size_t tail, std::size_t after) { return anchors[tail].after < after; });
        previous[k] = place == tails.begin() ? k : *(place - 1);
        if (place == tails.end()) {
            tails.push_back(k);
        } else {
            *place = k;
        }
    }
    std::vector<Pair> run;
    if (tails.empty()) return run;
    for (std::size_t k = tails.back();; k = previous[k]) {
        run.push_back(anchors[k]);
        if (previous[k] == k) break;
    }
    std::reverse(run.begin(), run.end());
    return run;
}

}  // namespace

OperationMatching matchOperations(Operations before, Operations after) {
    OperationMatching matching{std::vector<bool>(before.size(), false),
                               std::vector<bool>(after.size(), false)};
    const Painting a(before), b(after);
    const auto pair = [&](std::size_t i, std::size_t j) {
        matching.before[a.index[i]] = true;
        matching.after[b.index[j]] = true;
    };
    const auto equal = [&](std::size_t i, std::size_t j) {
        return a.hash[i] == b.hash[j] && before[a.index[i]] == after[b.index[j]];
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
    for (const Pair& anchor : longestRising(uniqueAnchors(before, a, after, b))) {
        fillGap(anchor.before, anchor.after);
        pair(anchor.before, anchor.after);
        fromBefore = anchor.before + 1;
        fromAfter = anchor.after + 1;
    }
    fillGap(a.index.size(), b.index.size());
    return matching;
}

}  // namespace kit
