#include "drawing/NSColor.h"

#include "drawing/GraphicsContext.h"

void NSColor::set() const {
    if (kit::GraphicsContext* context = kit::GraphicsContext::current()) context->setColor(*this);
}
