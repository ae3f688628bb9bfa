#include "platform/appkit/NSScreen.h"

#include <utility>

namespace {
NSScreen::Source& installedSource() {
    static NSScreen::Source source;
    return source;
}
}  // namespace

std::vector<NSScreen> NSScreen::screens() {
    std::vector<NSScreen> result;
    if (const Source& source = installedSource()) {
        for (const NSRect& frame : source()) result.emplace_back(frame);
    }
    return result;
}

NSScreen::ScopedSource::ScopedSource(Source source)
    : previous_(std::exchange(installedSource(), std::move(source))) {}

NSScreen::ScopedSource::~ScopedSource() {
    installedSource() = std::move(previous_);
}
