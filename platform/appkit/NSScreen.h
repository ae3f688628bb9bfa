#pragma once

#include <functional>
#include <vector>

#include "base/ScopedOverride.h"
#include "drawing/NSGeometry.h"

/// One screen attached to the machine, by its whole rectangle.
class NSScreen {
  public:
    /// Where the list of screens comes from: the host installs one as a
    /// kit::ScopedOverride<Source> (the X server's monitors, or the screens it was told to
    /// pretend). Without one there are no screens.
    using Source = std::function<std::vector<NSRect>()>;

    explicit NSScreen(NSRect frame) : frame_(frame) {}

    /// The screens in the source's order, asked anew at every call.
    static std::vector<NSScreen> screens();

    /// The screen's whole rectangle.
    NSRect frame() const { return frame_; }

  private:
    NSRect frame_;
};

extern template class kit::ScopedOverride<NSScreen::Source>;
