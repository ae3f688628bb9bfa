#include "tools/closing-probe/Effect.h"

#include <cmath>

namespace kit::probe {

namespace {

// Ink that counts, in pixels' worth: far from the corner a whole pixel, at it half of one.
constexpr double farInk = 1, nearInk = 0.5;
// Far from the corner, ink that comes or goes decides when it is this many times what goes
// or comes, and a pixel's worth of it lies apart from the other picture's ink: a side that
// moves, by a whole pixel without anti-aliasing, gives beside what it takes, and is an edge
// shift.
constexpr double oneSided = 1.5;

double distance(NSPoint a, NSPoint b) {
    return std::hypot(double{a.x} - b.x, double{a.y} - b.y);
}

}  // namespace

const char* nameOf(Effect effect) {
    switch (effect) {
        case Effect::none:
            break;
        case Effect::edgeShift:
            return "edge shift";
        case Effect::flattenedTip:
            return "flattened tip";
        case Effect::ear:
            return "ear";
        case Effect::spike:
            return "spike";
        case Effect::streak:
            return "streak";
        case Effect::inkGone:
            return "ink gone";
    }
    return "none";
}

Effect effectOf(const PixelDifference& d, NSPoint corner, NSPoint centre) {
    if (!d.differs()) return Effect::none;
    if (d.farDetachedRemoved >= farInk && d.farInkRemoved > oneSided * d.farInkAdded) {
        return Effect::inkGone;
    }
    if (d.farDetachedAdded >= farInk && d.farInkAdded > oneSided * d.farInkRemoved) {
        return distance(d.farthestAdded, centre) > distance(corner, centre) ? Effect::spike
                                                                            : Effect::streak;
    }
    if (d.nearInkAdded >= nearInk && d.nearInkAdded >= d.nearInkRemoved) return Effect::ear;
    if (d.nearInkRemoved >= nearInk) return Effect::flattenedTip;
    return Effect::edgeShift;
}

}  // namespace kit::probe
