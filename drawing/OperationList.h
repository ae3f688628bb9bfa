#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "drawing/DrawingBackend.h"
#include "drawing/DrawingOperation.h"

namespace kit {

/// Keeps the operations of a drawing pass in memory, in call order, so that they can be
/// compared with another pass's and handed to other backends afterwards (a recording that
/// costs a small part of painting). clear() keeps the memory for the next pass.
class OperationList : public DrawingBackend {
  public:
    void colorSet(const NSColor& color) override;
    void fillRect(const NSRect& rect, const NSColor& color) override;
    void stroke(const NSBezierPath& path, const NSColor& color) override;
    void fill(const NSBezierPath& path, const NSColor& color) override;

    /// The operations kept since the last clear(), in call order.
    std::span<const DrawingOperation> operations() const { return {operations_.data(), size_}; }
    /// Forgets the operations, keeping their memory for the next ones.
    void clear() { size_ = 0; }

    /// Hands every operation to `backend`, in call order.
    void replay(DrawingBackend& backend) const;

  private:
    /// The next operation's slot, reusing an earlier one (and its path's memory) where there
    /// is one.
    DrawingOperation& add(DrawingOperation::Kind kind, const NSColor& color);

    std::vector<DrawingOperation> operations_;
    std::size_t size_ = 0;
};

}  // namespace kit
