#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/ScopedOverride.h"
#include "drawing/NSGeometry.h"

/// One screen attached to the machine, by its whole rectangle.
class NSScreen {
  public:
    class Source;

    explicit NSScreen(NSRect frame) : frame_(frame) {}

    /// The screens in the source's order, asked of it anew at every call: the list its owner
    /// keeps, handed out without a copy, so that a saver may ask every frame. A host changes
    /// it only between its calls into a saver (after the display has told it of a change), so
    /// a saver walks it safely within the call it asked in, and keeps no reference past it.
    static const std::vector<NSScreen>& screens();

    /// The screen's whole rectangle.
    NSRect frame() const { return frame_; }

  private:
    NSRect frame_;
};

namespace kit {

/// A callable that answers a list of screens as a reference to one kept elsewhere.
template <class List>
concept KeptScreenList = std::is_lvalue_reference_v<std::invoke_result_t<List&>> &&
    std::same_as<std::remove_cvref_t<std::invoke_result_t<List&>>, std::vector<NSScreen>>;

}  // namespace kit

/// Where the list of screens comes from: the host installs one as a
/// kit::ScopedOverride<NSScreen::Source> (the X server's monitors, or the screens it was told
/// to pretend). Without one there are no screens.
class NSScreen::Source {
  public:
    /// No source: no screens.
    Source() = default;

    /// These screens, always; not explicit, so that a list of frames installs as it is.
    Source(const std::vector<NSRect>& frames);

    /// The list that `list` answers, which its owner keeps and changes only as screens()
    /// says. One that answered a list of its own making would hand out a list gone by the
    /// time it is read, so such a callable is refused at compile time.
    template <kit::KeptScreenList List>
    Source(List list) : list_(std::move(list)) {}

    explicit operator bool() const { return static_cast<bool>(list_); }
    const std::vector<NSScreen>& operator()() const { return list_(); }

  private:
    std::function<const std::vector<NSScreen>&()> list_;
};

extern template class kit::ScopedOverride<NSScreen::Source>;
