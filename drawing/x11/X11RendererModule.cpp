// The renderer on the X server's core protocol, as a module that the RendererFactory loads by name.
#include "drawing/RendererModule.h"
#include "drawing/x11/X11Renderer.h"

kit::RendererMaker kitRendererMaker() {
    return kit::X11Renderer::make;
}
