#pragma once

#include <vector>

#include "drawing/DrawingBackend.h"
#include "drawing/DrawingOperation.h"
#include "drawing/GraphicsContext.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"

namespace kit::test {

/// One drawing operation, as a component asked for it.
using DrawnOp = DrawingOperation;

/// Keeps every operation of the drawing passes run through it, in call order, to look at.
class CapturingBackend : public DrawingBackend {
  public:
    void colorSet(const NSColor& color) override {
        ops.push_back({DrawnOp::Kind::color, color, {}, {}});
    }
    void fillRect(const NSRect& rect, const NSColor& color) override {
        ops.push_back({DrawnOp::Kind::fillRect, color, rect, {}});
    }
    void stroke(const NSBezierPath& path, const NSColor& color) override {
        ops.push_back({DrawnOp::Kind::stroke, color, {}, path});
    }
    void fill(const NSBezierPath& path, const NSColor& color) override {
        ops.push_back({DrawnOp::Kind::fill, color, {}, path});
    }

    std::vector<DrawnOp> ops;
};

/// The operations of one pass that runs `draw` with a fresh backend as the current context.
template <class Draw>
std::vector<DrawnOp> drawnOps(Draw&& draw) {
    CapturingBackend backend;
    {
        GraphicsContext context(backend);
        draw();
    }
    return backend.ops;
}

}  // namespace kit::test
