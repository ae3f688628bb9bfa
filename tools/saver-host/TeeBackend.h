#pragma once

#include <vector>

#include "drawing/DrawingBackend.h"

namespace kit {

/// Hands every operation of a pass to several backends in turn, so that one call of drawRect
/// can be recorded and painted at once.
class TeeBackend : public DrawingBackend {
  public:
    explicit TeeBackend(std::vector<DrawingBackend*> backends) : backends_(std::move(backends)) {}

    void colorSet(const NSColor& color) override;
    void fillRect(const NSRect& rect, const NSColor& color) override;
    void stroke(const NSBezierPath& path, const NSColor& color) override;
    void fill(const NSBezierPath& path, const NSColor& color) override;

  private:
    std::vector<DrawingBackend*> backends_;
};

}  // namespace kit
