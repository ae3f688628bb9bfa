#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "drawing/NSGeometry.h"
#include "platform/appkit/NSView.h"

namespace kit::test {

/// One drawing pass of `rect` through the view, on the recording backend: the pass's line of
/// the recording, line feed included, numbered pass 0.
std::string recordedPass(NSView& view, NSRect rect, double time = 0);

/// How many paths a pass of a recording strokes: the shapes a saver showed in it.
std::size_t strokeCount(std::string_view pass);

}  // namespace kit::test
