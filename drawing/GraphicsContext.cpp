#include "drawing/GraphicsContext.h"

namespace kit {

namespace {
thread_local GraphicsContext* currentContext = nullptr;
}

GraphicsContext::GraphicsContext(DrawingBackend& backend)
    : backend_(backend), previous_(currentContext) {
    currentContext = this;
}

GraphicsContext::~GraphicsContext() {
    currentContext = previous_;
}

GraphicsContext* GraphicsContext::current() {
    return currentContext;
}

void GraphicsContext::setColor(const NSColor& color) {
    color_ = color;
    backend_.colorSet(color);
}

void GraphicsContext::fillRect(const NSRect& rect) {
    backend_.fillRect(rect, color_);
}

void GraphicsContext::stroke(const NSBezierPath& path) {
    backend_.stroke(path, color_);
}

void GraphicsContext::fill(const NSBezierPath& path) {
    backend_.fill(path, color_);
}

}  // namespace kit
