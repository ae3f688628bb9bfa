#pragma once

#include <cairo.h>

#include "drawing/DrawingBackend.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// Draws a pass onto a Cairo context, mapping the view's y-up coordinates onto Cairo's y-down
/// ones for a view of the given height, and stroking and filling in the given style (the
/// kit's unless told otherwise). The context's state is saved on construction and restored
/// on destruction.
class CairoBackend : public DrawingBackend {
  public:
    CairoBackend(cairo_t* cairo, double viewHeight, const StrokeStyle& style = platformStrokeStyle);
    ~CairoBackend() override;
    CairoBackend(const CairoBackend&) = delete;
    CairoBackend& operator=(const CairoBackend&) = delete;

    void fillRect(const NSRect& rect, const NSColor& color) override;
    void stroke(const NSBezierPath& path, const NSColor& color) override;
    void fill(const NSBezierPath& path, const NSColor& color) override;

  private:
    void setSource(const NSColor& color);
    void addPath(const NSBezierPath& path);

    cairo_t* cairo_;
};

}  // namespace kit
