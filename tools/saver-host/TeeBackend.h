#pragma once

#include <span>

#include "drawing/DrawingBackend.h"

namespace kit {

/// Hands every operation of a pass to several backends in turn, so that one call of drawRect
/// can be recorded and painted at once. The list of backends must outlive the tee.
class TeeBackend : public DrawingBackend {
  public:
    explicit TeeBackend(std::span<DrawingBackend* const> backends) : backends_(backends) {}

    void colorSet(const NSColor& color) override;
    void fillRect(const NSRect& rect, const NSColor& color) override;
    void stroke(const NSBezierPath& path, const NSColor& color) override;
    void fill(const NSBezierPath& path, const NSColor& color) override;

  private:
    std::span<DrawingBackend* const> backends_;
};

}  // namespace kit
