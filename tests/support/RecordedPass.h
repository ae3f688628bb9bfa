#pragma once

#include <string>

#include "drawing/NSGeometry.h"
#include "platform/appkit/NSView.h"

namespace kit::test {

/// One drawing pass of `rect` through the view, on the recording backend: the pass's line of
/// the recording, line feed included, numbered pass 0.
std::string recordedPass(NSView& view, NSRect rect, double time = 0);

}  // namespace kit::test
