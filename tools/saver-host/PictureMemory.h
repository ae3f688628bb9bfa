#pragma once

#include "drawing/PixelImage.h"

namespace kit {

/// Memory for the host's picture: the memory that the display reads the picture from, so that
/// passes are painted where they are shown and never copied on the way.
class PictureMemory {
  public:
    virtual ~PictureMemory() = default;

    /// An image of width x height pixels in this memory, every one black. What an earlier call
    /// gave is let go of first, so the two never take memory at once. Throws HostError
    /// (failed) when there is none to be had.
    virtual PixelImage allocate(int width, int height) = 0;
    /// Waits, if need be, until the display has read what it was last asked to show, so
    /// that the picture can be painted into again.
    virtual void awaitShown() {}
};

}  // namespace kit
