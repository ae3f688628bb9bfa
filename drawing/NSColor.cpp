#include "NSColor.h"

#include "GraphicsContext.h"

void NSColor::set() const {
    if (GraphicsContext* context = GraphicsContext::current()) context->setColor(*this);
}
