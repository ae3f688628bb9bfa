#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/NSBezierPath.h"
#include "drawing/NSGeometry.h"

namespace kit::probe {

/// One shape the probe draws, twice: with the vertex a hair before its first (`hair`) and as
/// its clean twin, the same outline without that vertex (`clean`). Both are given where the
/// shape is built (a stepped outline around (0, 0), the reference polygon at its own
/// coordinates); a placement turns them by `turn` and moves them, as the random polygon saver
/// draws its shapes.
struct Outline {
    /// What the report calls it: "reference polygon", "7 sides, 40 px, turn 2.62".
    std::string name;
    /// Its part of a case's id: "reference", "moved", "7s40t2.62" (CaseId.h).
    std::string id;
    /// The kind of shape, for grouping: "reference", "reference moved", "stepped".
    std::string kind;
    /// A stepped outline's sides; 0 for the reference polygon.
    std::int32_t sides = 0;
    /// A stepped outline's width and height; 0 for the reference polygon.
    float size = 0;
    /// The turn in radians, counter-clockwise (y up), about the outline's own origin.
    float turn = 0;
    NSBezierPath hair;
    NSBezierPath clean;
    /// Whether the probe moves the outline over sub-pixel offsets; one that stays is drawn
    /// once per style, exactly where it was built.
    bool movable = true;
};

/// The reference polygon exactly at its own coordinates.
Outline referencePolygonInPlace();

/// The reference polygon, to be moved over sub-pixel offsets.
Outline referencePolygonMoved();

/// The random polygon saver's outline of `sides` sides, `size` wide and high, turned by
/// `turn`, built exactly as the saver builds it.
Outline steppedOutline(std::int32_t sides, float size, float turn);

/// `path` without its last vertex: the line to the point before the close is left out.
/// The path must end with a line and a close.
NSBezierPath withoutLastVertex(const NSBezierPath& path);

/// Whether the saver's outline of `sides` sides gets the extra vertex before its first;
/// found by building it, for any size gives the same count.
bool hasExtraVertex(std::int32_t sides);

/// The side counts from `from` to `to` whose outlines get the extra vertex.
std::vector<std::int32_t> sidesWithExtraVertex(std::int32_t from, std::int32_t to);

}  // namespace kit::probe
