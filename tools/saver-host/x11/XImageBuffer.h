#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <span>

#include "drawing/PixelRect.h"

#include "tools/saver-host/x11/XConnection.h"

namespace kit {

/// An image in the client, the size of the picture, to show in a window: in a shared-memory
/// segment (MIT-SHM) where the server offers it, so that showing it copies nothing through
/// the socket, and in plain memory sent by XPutImage otherwise. Made once per size, never
/// per frame. Pixels are 32-bit 0x00RRGGBB words, the layout of Cairo's RGB24 images.
class XImageBuffer {
  public:
    /// An image of width x height for windows of the visual and depth. Throws HostError
    /// (failed) for a visual whose pixels are not 8-bit red, green and blue in 32 bits.
    XImageBuffer(XConnection& x, Visual* visual, int depth, int width, int height);
    ~XImageBuffer();
    XImageBuffer(const XImageBuffer&) = delete;
    XImageBuffer& operator=(const XImageBuffer&) = delete;

    int width() const { return image_->width; }
    int height() const { return image_->height; }
    /// Bytes from one row to the next.
    int stride() const { return image_->bytes_per_line; }
    unsigned char* data() const { return reinterpret_cast<unsigned char*>(image_->data); }
    /// Bits to set in every pixel: the alpha byte of a 32-bit deep window, which must be
    /// opaque.
    std::uint32_t opaqueBits() const { return opaqueBits_; }

    /// Shows the rectangles of the image at the same place in the window, and waits until
    /// the server has read them, so that the buffer can be painted into again. The
    /// rectangles must lie inside the image.
    void put(Drawable drawable, GC gc, std::span<const PixelRect> rects);

  private:
    bool attachSharedMemory(Visual* visual, int depth, int width, int height);
    void releaseSharedMemory();

    XConnection& x_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;  // the image lies in shared memory
    std::uint32_t opaqueBits_ = 0;
};

}  // namespace kit
