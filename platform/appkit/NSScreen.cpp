#include "platform/appkit/NSScreen.h"

template class kit::ScopedOverride<NSScreen::Source>;

std::vector<NSScreen> NSScreen::screens() {
    std::vector<NSScreen> result;
    if (const Source& source = kit::ScopedOverride<Source>::current()) {
        for (const NSRect& frame : source()) result.emplace_back(frame);
    }
    return result;
}
