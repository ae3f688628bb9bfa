#include "platform/appkit/NSScreen.h"

template class kit::ScopedOverride<NSScreen::Source>;

NSScreen::Source::Source(const std::vector<NSRect>& frames) {
    // Shared, so that the list stays where it is however often the source is copied or
    // moved (as installing another one over it does).
    list_ = [screens = std::make_shared<const std::vector<NSScreen>>(
                 frames.begin(), frames.end())]() -> const std::vector<NSScreen>& {
        return *screens;
    };
}

const std::vector<NSScreen>& NSScreen::screens() {
    static const std::vector<NSScreen> none;
    const Source& source = kit::ScopedOverride<Source>::current();
    return source ? source() : none;
}
