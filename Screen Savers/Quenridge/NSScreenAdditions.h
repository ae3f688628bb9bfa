#pragma once

#include "drawing/NSGeometry.h"

/// What the random polygon saver adds to the platform's screens. NSScreen is a class of the
/// platform layer, so the addition is a free function in a namespace of its own rather than
/// a member.
namespace MultipaneAdditions {

/// The size of the attached screen with the largest area (width x height in single
/// precision), asked of NSScreen::screens() anew at every call. Of screens with equal areas
/// the one listed first wins; a screen without area is never chosen, and with none left the
/// size is (0, 0).
NSSize largestScreenSize();

}  // namespace MultipaneAdditions
