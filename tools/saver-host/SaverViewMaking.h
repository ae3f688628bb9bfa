#pragma once

#include "drawing/NSGeometry.h"
#include "platform/screensaver/SaverBundle.h"

namespace kit {

/// The view of the saver in `bundle`, for a frame and a preview flag: how both the headless
/// and the display runs make it. Throws HostError (bad usage), naming the bundle, when the
/// view's initialiser refuses.
SaverViewPointer makeSaverView(const SaverBundle& bundle, NSRect frame, bool preview);

}  // namespace kit
