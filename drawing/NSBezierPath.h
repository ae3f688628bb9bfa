#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drawing/NSGeometry.h"

/// One element of a path: a move to a point, a line to a point, or the close of the subpath
/// (which carries no point of its own).
struct NSBezierPathElement {
    enum class Kind { moveTo, lineTo, closePath };
    Kind kind = Kind::moveTo;
    NSPoint point;
    friend bool operator==(const NSBezierPathElement&, const NSBezierPathElement&) = default;
};

/// A path of straight segments, as a value. Every element is kept in the order it was added
/// and every point exactly as passed: nothing is merged or dropped, however close two points
/// lie, so a closing segment a hair long is stroked like any other.
class NSBezierPath {
  public:
    using Element = NSBezierPathElement;

    /// A new empty path.
    static NSBezierPath bezierPath() { return NSBezierPath(); }

    // fillRect, stroke and fill draw through the running pass; they are defined beside the
    // graphics context, in drawing/DrawingInCurrentPass.cpp.

    /// Paints the rectangle with the current colour of the running drawing pass.
    static void fillRect(const NSRect& rect);

    /// Starts a new subpath at the point.
    void moveToPoint(NSPoint point);
    /// Adds a straight segment to the point.
    void lineToPoint(NSPoint point);
    /// Adds the straight segment back to the point of the last moveToPoint.
    void closePath();

    /// Draws every segment in the current colour of the running drawing pass.
    void stroke() const;
    /// Paints the inside of the path in the current colour of the running drawing pass.
    void fill() const;

    const std::vector<Element>& elements() const { return elements_; }
    std::size_t elementCount() const { return elements_.size(); }

    /// The smallest rectangle that holds every point of the path, in single precision;
    /// (0, 0, 0, 0) for an empty path.
    NSRect bounds() const;

    /// The first line gives the element count and the bounds, then one line per element,
    /// joined by line feeds, with none after the last. Every number is the shortest decimal
    /// that reads back to the same float, so the text rebuilds the path bit for bit.
    std::string description() const;

    friend bool operator==(const NSBezierPath&, const NSBezierPath&) = default;

  private:
    std::vector<Element> elements_;
};
