#pragma once

#include <functional>
#include <vector>

#include "drawing/NSGeometry.h"

/// One screen attached to the machine, by its whole rectangle.
class NSScreen {
  public:
    /// Where the list of screens comes from: the host installs one (the X server's monitors,
    /// or the screens it was told to pretend). Without one there are no screens.
    using Source = std::function<std::vector<NSRect>()>;

    explicit NSScreen(NSRect frame) : frame_(frame) {}

    /// The screens in the source's order, asked anew at every call.
    static std::vector<NSScreen> screens();

    /// The screen's whole rectangle.
    NSRect frame() const { return frame_; }

    /// Installs a source of screens while it lives; the previous one comes back afterwards.
    class ScopedSource {
      public:
        explicit ScopedSource(Source source);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

      private:
        Source previous_;
    };

  private:
    NSRect frame_;
};
