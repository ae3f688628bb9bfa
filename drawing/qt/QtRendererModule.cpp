// The renderer on Qt 6's raster engine, as a module that the RendererFactory loads by name.
#include "drawing/RendererModule.h"
#include "drawing/qt/QtRenderer.h"

kit::RendererMaker kitRendererMaker() {
    return kit::QtRenderer::make;
}
