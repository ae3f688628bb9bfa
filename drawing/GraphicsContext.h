#pragma once

#include "drawing/DrawingBackend.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "drawing/NSGeometry.h"

namespace kit {

/// The state of one drawing pass on the calling thread: the current colour, and the backend
/// that receives every operation. Constructing one makes it the thread's current context
/// for as long as it lives; the previous one (if any) becomes current again afterwards, so
/// passes can nest. Operations made while no context is current draw nothing.
class GraphicsContext {
  public:
    explicit GraphicsContext(DrawingBackend& backend);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    /// The calling thread's running pass, or nullptr outside any pass.
    static GraphicsContext* current();

    /// The colour that strokes and fills use; opaque black until a colour is set.
    const NSColor& color() const { return color_; }

    void setColor(const NSColor& color);
    void fillRect(const NSRect& rect);
    void stroke(const NSBezierPath& path);
    void fill(const NSBezierPath& path);

  private:
    DrawingBackend& backend_;
    NSColor color_ = NSColor::blackColor();
    GraphicsContext* previous_;
};

}  // namespace kit
