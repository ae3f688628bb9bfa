#pragma once

#include "drawing/NSBezierPath.h"
#include "drawing/NSGeometry.h"
#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/Outline.h"
#include "tools/closing-probe/RoundingGrid.h"

namespace kit::probe {

/// How a placement was chosen.
enum class PlacementKind {
    /// The outline where it was built.
    inPlace,
    /// An offset on the sub-pixel grid.
    grid,
    /// Moved so that the hair crosses a line where the renderer rounds coordinates.
    straddle,
};

/// "in place", "grid", "straddle".
const char* nameOf(PlacementKind kind);

/// Where an outline is drawn: it is turned by its turn about its own origin and then moved by
/// `translation`, in double precision, each point rounded to single at the end, as the random
/// polygon saver places its shapes.
struct Placement {
    PlacementKind kind = PlacementKind::grid;
    /// The sub-pixel offset asked for, from the frame's whole-pixel position.
    NSPoint offset;
    double translationX = 0;
    double translationY = 0;
    /// A straddle's grid, the one whose lines it puts the hair across, and the offset in
    /// the axis it kept: all it takes to make the same straddle again.
    RoundingGrid straddled;
    float straddleFrom = 0;
};

/// The image an outline is drawn into with a given style, and where its offsets start: the
/// image holds the whole outline with room around it for the longest miter the miter limit
/// allows, whatever the join, so that a renderer that draws a point where it should not (a
/// spike past the corner) has room to show it, and for anti-aliasing, at every offset below
/// a pixel.
struct Frame {
    int width = 0;
    int height = 0;
    /// The whole-pixel translation that offsets are added to.
    double originX = 0;
    double originY = 0;
};

/// The outline's frame for a stroke of `style`.
Frame frameFor(const Outline& outline, const StrokeStyle& style);

/// The placement at `offset` from the frame's origin (an outline that stays in place is
/// placed at its own coordinates whatever the offset).
Placement gridPlacement(const Outline& outline, const Frame& frame, NSPoint offset);

/// Both paths of an outline, placed.
struct PlacedOutline {
    NSBezierPath hair;
    NSBezierPath clean;
    /// The first vertex: the closing corner.
    NSPoint corner;
    /// The extra vertex, as placed: a hair from the corner, or on it once placed in single
    /// precision.
    NSPoint extraVertex;
};

PlacedOutline place(const Outline& outline, const Placement& placement);

/// The middle of the box that holds the clean twin as placed: inside the outline, for an
/// outline that goes round it once.
NSPoint centreOf(const PlacedOutline& placed);

/// The pixels an anti-aliased edge may touch beyond the stroke's own outline.
inline constexpr double antialiasingReach = 2;

/// The corner's neighbourhood: how far from the closing corner the clean twin's stroke in
/// `style` reaches there (the miter its real angle makes, or half the width where it is
/// bevelled, as the drawing layer's joinReach gives it), and antialiasingReach. A
/// difference beyond it is far from the corner.
double cornerReach(const PlacedOutline& placed, const StrokeStyle& style);

}  // namespace kit::probe
