#include "drawing/OperationList.h"

namespace kit {

DrawingOperation& OperationList::add(DrawingOperation::Kind kind, const NSColor& color) {
    if (size_ == operations_.size()) operations_.push_back({kind, color, {}, {}});
    DrawingOperation& operation = operations_[size_++];
    operation.kind = kind;
    operation.color = color;
    return operation;
}

void OperationList::colorSet(const NSColor& color) {
    add(DrawingOperation::Kind::color, color);
}

void OperationList::fillRect(const NSRect& rect, const NSColor& color) {
    add(DrawingOperation::Kind::fillRect, color).rect = rect;
}

void OperationList::stroke(const NSBezierPath& path, const NSColor& color) {
    add(DrawingOperation::Kind::stroke, color).path = path;
}

void OperationList::fill(const NSBezierPath& path, const NSColor& color) {
    add(DrawingOperation::Kind::fill, color).path = path;
}

void OperationList::replay(DrawingBackend& backend) const {
    for (const DrawingOperation& operation : operations()) operation.replay(backend);
}

}  // namespace kit
