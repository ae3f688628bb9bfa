// The classes that Lumivex's descriptions name, made known to the main bundle while the
// program starts, so that loading a description can create them.
#include "Lumivex/LumivexDocument.h"
#include "Lumivex/LumivexView.h"
#include "platform/appkit/NSBundle.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    NSBundle& bundle = NSBundle::mainBundle();
    bundle.addDocumentClass<LumivexDocument>("LumivexDocument");
    bundle.addViewClass<LumivexView>("LumivexView");
    return true;
}();
}  // namespace
