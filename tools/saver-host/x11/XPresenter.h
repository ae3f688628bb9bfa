#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/PixelImage.h"
#include "drawing/PixelRect.h"
#include "tools/saver-host/PictureMemory.h"
#include "tools/saver-host/x11/XConnection.h"
#include "tools/saver-host/x11/XImageBuffer.h"
#include "tools/saver-host/x11/XTarget.h"

namespace kit {

/// Shows the host's picture in its target window. The picture lives in the presenter's image
/// buffer (it is the PictureMemory that passes are painted into), so showing it copies
/// nothing: only the rectangles that changed are sent, from where they were painted.
class XPresenter : public PictureMemory {
  public:
    XPresenter(XConnection& x, XTarget& target) : x_(x), target_(target) {}
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    /// A picture in a new image buffer for the window. Throws HostError (failed) for a window
    /// whose pixels are not 32-bit RGB words.
    PixelImage allocate(int width, int height) override;
    /// Waits until the server has read the rectangles shown last.
    void awaitShown() override;
    /// Takes note of the server's word that it has read them; whether `event` was that.
    bool handle(const XEvent& event);

    /// Shows the rectangles `changed` of the picture at the window's top left; with an
    /// overlay text, that text in a small box over the picture's top-left corner. The picture
    /// keeps no trace of the overlay.
    void present(std::span<const PixelRect> changed, const std::string& overlay = {});
    /// Shows the whole picture again, as present() does.
    void presentAll(const std::string& overlay = {});

  private:
    /// Makes the rectangles opaque for a window with an alpha channel, and sends them.
    void put(std::span<const PixelRect> rects);

    XConnection& x_;
    XTarget& target_;
    std::unique_ptr<XImageBuffer> buffer_;
    /// The buffer's pixels, seen as an image to draw the overlay on.
    PixelImage bufferImage_;
    /// Where the overlay was last shown, to be shown again without it when it shrinks.
    PixelRect overlayBox_;
    /// The rectangles of the present() under way, kept so that a frame allocates none.
    std::vector<PixelRect> rects_;
    /// The picture's pixels under the overlay while it is shown, kept for the same reason.
    std::vector<std::uint32_t> underOverlay_;
};

}  // namespace kit
