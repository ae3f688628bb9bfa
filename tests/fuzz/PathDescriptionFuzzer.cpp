// Fuzz target: the reader of path descriptions that the tests use to rebuild a path from
// Lumivex.txt, parsePathDescription. What it accepts must describe back to a text that it
// reads as the same path, bit for bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/PathParsing.h"

namespace {

// Bit for bit, except that a NaN's payload is not written out.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

bool same(const NSBezierPath& a, const NSBezierPath& b) {
    if (a.elementCount() != b.elementCount()) return false;
    for (std::size_t i = 0; i < a.elementCount(); ++i) {
        const NSBezierPathElement& x = a.elements()[i];
        const NSBezierPathElement& y = b.elements()[i];
        if (x.kind != y.kind || !same(x.point.x, y.point.x) || !same(x.point.y, y.point.y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kit::test;
    const std::optional<NSBezierPath> path =
        parsePathDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!path) return 0;
    const std::optional<NSBezierPath> again = parsePathDescription(path->description());
    fuzzCheck(again.has_value(), "a path's own description reads back");
    fuzzCheck(same(*path, *again), "a path's description reads back as the same path");
    return 0;
}
