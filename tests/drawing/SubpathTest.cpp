#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/Subpath.h"

namespace {

using kit::Subpath;
using Kind = NSBezierPathElement::Kind;

struct Case {
    std::string name;
    std::vector<NSBezierPathElement> elements;
    std::vector<Subpath> subpaths;
};

// The case's name, not its bytes, which hold addresses: the test list stays the same from
// one build to the next.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

NSBezierPathElement M(float x, float y) {
    return {Kind::moveTo, {x, y}};
}
NSBezierPathElement L(float x, float y) {
    return {Kind::lineTo, {x, y}};
}
const NSBezierPathElement Z{Kind::closePath, {}};

// A hair past 1: the kind of neighbour that must survive the reading.
const float hair = std::nextafter(1.0f, 2.0f);

class SubpathsOf : public testing::TestWithParam<Case> {};

TEST_P(SubpathsOf, ReadsThePathAsCairoDoes) {
    NSBezierPath path = NSBezierPath::bezierPath();
    for (const NSBezierPathElement& e : GetParam().elements) {
        switch (e.kind) {
            case Kind::moveTo:
                path.moveToPoint(e.point);
                break;
            case Kind::lineTo:
                path.lineToPoint(e.point);
                break;
            case Kind::closePath:
                path.closePath();
                break;
        }
    }
    EXPECT_EQ(kit::subpathsOf(path), GetParam().subpaths);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SubpathsOf,
    testing::Values(
        Case{"Empty", {}, {}},
        Case{"OpenRun", {M(0, 0), L(1, 0), L(1, 1)}, {{{{0, 0}, {1, 0}, {1, 1}}, false}}},
        Case{"ClosedWithItsHairKept",
             {M(1, 1), L(5, 1), L(5, 5), L(hair, 1), Z},
             {{{{1, 1}, {5, 1}, {5, 5}, {hair, 1}}, true}}},
        Case{"TwoRuns",
             {M(0, 0), L(1, 0), Z, M(5, 5), L(6, 5)},
             {{{{0, 0}, {1, 0}}, true}, {{{5, 5}, {6, 5}}, false}}},
        Case{"LineToFirstStartsThere", {L(2, 3), L(4, 3)}, {{{{2, 3}, {4, 3}}, false}}},
        Case{"LineToAfterCloseStartsFromTheClosedStart",
             {M(0, 0), L(1, 0), L(1, 1), Z, L(0, 1)},
             {{{{0, 0}, {1, 0}, {1, 1}}, true}, {{{0, 0}, {0, 1}}, false}}},
        Case{"CloseWithNothingOpenDoesNothing",
             {Z, M(0, 0), L(1, 0), Z, Z},
             {{{{0, 0}, {1, 0}}, true}}},
        Case{"LoneMovesStayAlone", {M(0, 0), M(1, 1)}, {{{{0, 0}}, false}, {{{1, 1}}, false}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
