// The renderer on Anti-Grain Geometry, as a module that the RendererFactory loads by name.
#include "drawing/RendererModule.h"
#include "drawing/agg/AggRenderer.h"

kit::RendererMaker kitRendererMaker() {
    return kit::makeRenderer<kit::AggRenderer>;
}
