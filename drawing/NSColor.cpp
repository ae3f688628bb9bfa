#include "drawing/NSColor.h"

#include "drawing/GraphicsContext.h"

void NSColor::set() const {
    if (GraphicsContext* context = GraphicsContext::current()) context->setColor(*this);
}
