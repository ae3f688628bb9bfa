#pragma once

#include "drawing/DrawingBackend.h"

namespace kit {

/// A backend that takes every operation and draws nothing: what a renderer hands a pass that
/// has no pixel to land on (an image of no size, or a clip that holds none of it).
class DiscardingBackend : public DrawingBackend {
  public:
    void fillRect(const NSRect&, const NSColor&) override {}
    void stroke(const NSBezierPath&, const NSColor&) override {}
    void fill(const NSBezierPath&, const NSColor&) override {}
};

}  // namespace kit
