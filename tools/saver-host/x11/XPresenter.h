#pragma once

#include <memory>
#include <string>

#include "drawing/PixelImage.h"
#include "tools/saver-host/x11/XConnection.h"
#include "tools/saver-host/x11/XImageBuffer.h"
#include "tools/saver-host/x11/XTarget.h"

namespace kit {

/// Shows the host's picture in its target window, through an image buffer that is made
/// again only when the picture's size changes.
class XPresenter {
  public:
    XPresenter(XConnection& x, XTarget& target) : x_(x), target_(target) {}
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    /// Shows the picture at the window's top left; with an overlay text, that text in a small
    /// box over its top-left corner (the picture itself is left as it is).
    void present(const PixelImage& picture, const std::string& overlay = {});

  private:
    void fit(int width, int height);
    void drawOverlay(const std::string& text);

    XConnection& x_;
    XTarget& target_;
    std::unique_ptr<XImageBuffer> buffer_;
    /// The buffer's pixels, seen as an image to draw the overlay on.
    PixelImage bufferImage_;
};

}  // namespace kit
