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

    /// Shows the rectangles of the image at the same place in the window, once the requests
    /// are flushed. The rectangles must lie inside the image. Until awaitRead() returns, the
    /// server may still be reading them.
    void put(Drawable drawable, GC gc, std::span<const PixelRect> rects);
    /// Waits until the server has read what put() sent last, so that the buffer can be
    /// painted into again: at once unless the server has yet to tell so (or an X error has
    /// come instead, after which it never will).
    void awaitRead();
    /// Takes note of the server's word that it has read the buffer; whether `event` was that.
    bool handle(const XEvent& event);

  private:
    bool attachSharedMemory(Visual* visual, int depth, int width, int height);
    void releaseSharedMemory();

    XConnection& x_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;      // the image lies in shared memory
    int completionType_ = -1;  // the event type of the server's word that it has read it
    bool reading_ = false;     // the server has yet to say so for the last put
    std::uint32_t opaqueBits_ = 0;
};

}  // namespace kit
