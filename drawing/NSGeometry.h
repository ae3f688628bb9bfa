#pragma once

// Single-precision geometry in a view's own coordinates: origin at the lower left, y up.

/// A point (x, y).
struct NSPoint {
    float x = 0;
    float y = 0;
    friend constexpr bool operator==(const NSPoint&, const NSPoint&) = default;
};

/// A size (width, height).
struct NSSize {
    float width = 0;
    float height = 0;
    friend constexpr bool operator==(const NSSize&, const NSSize&) = default;
};

/// A rectangle: its lower-left corner and its size.
struct NSRect {
    NSPoint origin;
    NSSize size;
    friend constexpr bool operator==(const NSRect&, const NSRect&) = default;
};

/// The rectangle at (x, y) of the given width and height.
constexpr NSRect NSMakeRect(float x, float y, float width, float height) {
    return NSRect{{x, y}, {width, height}};
}

constexpr float NSMinX(const NSRect& r) {
    return r.origin.x;
}
constexpr float NSMinY(const NSRect& r) {
    return r.origin.y;
}
constexpr float NSMaxX(const NSRect& r) {
    return r.origin.x + r.size.width;
}
constexpr float NSMaxY(const NSRect& r) {
    return r.origin.y + r.size.height;
}

/// True unless the rectangle has a positive width and a positive height (NaN sizes are empty).
constexpr bool NSIsEmptyRect(const NSRect& r) {
    return !(r.size.width > 0 && r.size.height > 0);
}

/// The rectangle moved in by dx on the left and right and by dy at the bottom and top
/// (negative amounts grow it), all in single precision.
constexpr NSRect NSInsetRect(const NSRect& r, float dx, float dy) {
    return NSRect{{r.origin.x + dx, r.origin.y + dy},
                  {r.size.width - 2 * dx, r.size.height - 2 * dy}};
}

/// True when the two rectangles share an area. Rectangles that only touch along an edge or
/// at a corner do not intersect, and an empty rectangle intersects nothing. Every comparison
/// is written so that a NaN anywhere makes the result false.
constexpr bool NSIntersectsRect(const NSRect& a, const NSRect& b) {
    return !NSIsEmptyRect(a) && !NSIsEmptyRect(b) && NSMinX(a) < NSMaxX(b) &&
           NSMinX(b) < NSMaxX(a) && NSMinY(a) < NSMaxY(b) && NSMinY(b) < NSMaxY(a);
}
