#pragma once

#include <memory>

#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// The X server's core protocol, on the display that DISPLAY names: each pass is drawn into
/// an X pixmap with XFillRectangle, XFillPolygon and XDrawLines and read back into the image.
/// The core protocol knows whole pixels only, so this renderer draws aliased: every point
/// goes to the centre of the pixel it lies in, a rectangle covers the pixels whose centres it
/// holds, and lines are the server's wide lines of the style's width rounded to whole pixels.
/// What the protocol cannot take from the style:
/// - the miter limit, which the server fixes at 11° (a PostScript limit of about 10.43);
/// - alpha: the core protocol paints every colour opaque.
/// Every pass sends the clip's pixels to the server and reads them back. Like Xlib without
/// XInitThreads, a renderer is for one thread.
class X11Renderer : public Renderer {
  public:
    /// A renderer on its own connection to the X display. Fails, saying why, when DISPLAY is
    /// unset, the display cannot be opened, or it keeps no 24-bit pixmaps.
    static Result<std::unique_ptr<Renderer>> make(const StrokeStyle& style);

    ~X11Renderer() override;
    X11Renderer(const X11Renderer&) = delete;
    X11Renderer& operator=(const X11Renderer&) = delete;

  private:
    Result<void> paintInside(PixelImage& image, std::span<const PixelRect> area,
                             const std::function<void(DrawingBackend&)>& draw) override;

    struct Connection;
    explicit X11Renderer(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace kit
