#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "drawing/cairo/CairoImage.h"
#include "tools/saver-host/x11/XConnection.h"
#include "tools/saver-host/x11/XImageBuffer.h"
#include "tools/saver-host/x11/XTarget.h"

namespace kit {

/// Shows the host's picture in its target window, through an image buffer that is made
/// again only when the picture's size changes.
class XPresenter {
  public:
    XPresenter(XConnection& x, XTarget& target) : x_(x), target_(target) {}
    ~XPresenter();
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    /// Shows the picture at the window's top left; with an overlay text, that text in a small
    /// box over its top-left corner (the picture itself is left as it is).
    void present(const CairoImage& picture, const std::string& overlay = {});

  private:
    void fit(int width, int height);
    void drawOverlay(const std::string& text);

    XConnection& x_;
    XTarget& target_;
    std::unique_ptr<XImageBuffer> buffer_;
    cairo_surface_t* overlaySurface_ = nullptr;
};

}  // namespace kit
