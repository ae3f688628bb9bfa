#pragma once

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "drawing/NSGeometry.h"

namespace kit {

/// Where a drawing pass's operations end up: pixels, or a recording of them. Every
/// operation comes with the colour that is current for it.
class DrawingBackend {
  public:
    virtual ~DrawingBackend() = default;

    /// A colour was made current (the pass draws with it from now on). Only a backend that
    /// keeps the pass as it was drawn needs to hear of it: every operation brings its colour.
    virtual void colorSet(const NSColor&) {}
    virtual void fillRect(const NSRect& rect, const NSColor& color) = 0;
    virtual void stroke(const NSBezierPath& path, const NSColor& color) = 0;
    virtual void fill(const NSBezierPath& path, const NSColor& color) = 0;
};

}  // namespace kit
