// The drawing calls of the value types. They live beside the graphics context rather than
// with the types, so that colours and paths depend on nothing above them: each call goes to
// the calling thread's current pass, and does nothing outside one.
#include "drawing/GraphicsContext.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"

void NSColor::set() const {
    if (kit::GraphicsContext* context = kit::GraphicsContext::current()) context->setColor(*this);
}

void NSBezierPath::fillRect(const NSRect& rect) {
    if (kit::GraphicsContext* context = kit::GraphicsContext::current()) context->fillRect(rect);
}

void NSBezierPath::stroke() const {
    if (kit::GraphicsContext* context = kit::GraphicsContext::current()) context->stroke(*this);
}

void NSBezierPath::fill() const {
    if (kit::GraphicsContext* context = kit::GraphicsContext::current()) context->fill(*this);
}
