#include "tools/saver-host/x11/XImageBuffer.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>

#include "tools/saver-host/HostError.h"

namespace kit {

namespace {

bool isRgb(const Visual* visual) {
    return visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
           visual->blue_mask == 0x0000FF;
}

bool isWordImage(const XImage* image) {
    const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image->bits_per_pixel == 32 && image->byte_order == nativeOrder &&
           image->bytes_per_line == image->width * 4;
}

}  // namespace

XImageBuffer::XImageBuffer(XConnection& x, Visual* visual, int depth, int width, int height)
    : x_(x), opaqueBits_(depth == 32 ? 0xFF000000u : 0) {
    if (!isRgb(visual) || (depth != 24 && depth != 32)) {
        throw HostError(ExitStatus::failed, "the window's visual (depth " + std::to_string(depth) +
                                                ") is not 24-bit RGB");
    }
    if (!attachSharedMemory(visual, depth, width, height)) {
        const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
        char* pixels = static_cast<char*>(std::calloc(bytes, 1));
        if (!pixels) throw HostError(ExitStatus::failed, "out of memory for the picture");
        image_ = XCreateImage(x.display(), visual, static_cast<unsigned>(depth), ZPixmap, 0, pixels,
                              static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                              width * 4);
        if (!image_) {
            std::free(pixels);
            throw HostError(ExitStatus::failed, "cannot make an image for the window");
        }
    }
    if (!isWordImage(image_)) {
        XDestroyImage(image_);
        releaseSharedMemory();
        throw HostError(ExitStatus::failed, "the window's pixels are not 32-bit words");
    }
}

bool XImageBuffer::attachSharedMemory(Visual* visual, int depth, int width, int height) {
    if (!XShmQueryExtension(x_.display())) return false;
    image_ =
        XShmCreateImage(x_.display(), visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                        &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_) return false;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height,
                            IPC_CREAT | 0600);
    if (segment_.shmid >= 0) {
        segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        if (segment_.shmaddr == reinterpret_cast<char*>(-1)) segment_.shmaddr = nullptr;
    }
    if (segment_.shmaddr) {
        image_->data = segment_.shmaddr;
        segment_.readOnly = False;
        // A server on another machine cannot attach: that shows as an error, not a failure.
        shared_ = XShmAttach(x_.display(), &segment_) && !x_.sync();
        completionType_ = XShmGetEventBase(x_.display()) + ShmCompletion;
    }
    // Marked for removal now, the segment goes when both sides have detached, even if this
    // process is killed.
    if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (shared_) return true;
    XDestroyImage(image_);
    image_ = nullptr;
    if (segment_.shmaddr) shmdt(segment_.shmaddr);
    segment_ = {};
    return false;
}

void XImageBuffer::releaseSharedMemory() {
    if (!shared_) return;
    XShmDetach(x_.display(), &segment_);
    // The server has read everything sent before the detach once it has answered.
    x_.sync();
    reading_ = false;
    shmdt(segment_.shmaddr);
    shared_ = false;
}

XImageBuffer::~XImageBuffer() {
    // For a shared image this frees only the XImage record, for a plain one its pixels too.
    XDestroyImage(image_);
    releaseSharedMemory();
}

void XImageBuffer::put(Drawable drawable, GC gc, std::span<const PixelRect> rects) {
    awaitRead();
    const PixelRect* last = nullptr;
    for (const PixelRect& r : rects) {
        if (!r.isEmpty()) last = &r;
    }
    for (const PixelRect& r : rects) {
        if (r.isEmpty()) continue;
        const auto width = static_cast<unsigned>(r.width);
        const auto height = static_cast<unsigned>(r.height);
        if (shared_) {
            // The server handles the requests in order: its word on the last one tells of all.
            XShmPutImage(x_.display(), drawable, gc, image_, r.x, r.y, r.x, r.y, width, height,
                         &r == last);
        } else {
            // XPutImage copies the pixels on the way out.
            XPutImage(x_.display(), drawable, gc, image_, r.x, r.y, r.x, r.y, width, height);
        }
    }
    // Sent with the frame's other requests when the host next waits; Xlib's flush reads the
    // connection as well, which is a system call in vain nearly every time.
    reading_ = shared_ && last;
}

bool XImageBuffer::handle(const XEvent& event) {
    if (event.type != completionType_ ||
        reinterpret_cast<const XShmCompletionEvent&>(event).shmseg != segment_.shmseg) {
        return false;
    }
    reading_ = false;
    return true;
}

void XImageBuffer::awaitRead() {
    while (reading_) {
        XEvent event;
        if (XCheckTypedEvent(x_.display(), completionType_, &event)) {
            handle(event);
        } else if (x_.errorPending()) {
            // A put that failed (its window gone, say) is never read.
            reading_ = false;
        } else {
            // Sending may read as well (the connection reads while it waits to write), and
            // what it read then is no longer on the socket: it is taken into the queue here,
            // and only when that brings nothing is the socket worth waiting on.
            const int queued = XEventsQueued(x_.display(), QueuedAlready);
            XFlush(x_.display());
            if (XEventsQueued(x_.display(), QueuedAfterReading) > queued) continue;
            pollfd descriptor{x_.descriptor(), POLLIN, 0};
            poll(&descriptor, 1, -1);
            XEventsQueued(x_.display(), QueuedAfterReading);
        }
    }
}

}  // namespace kit
