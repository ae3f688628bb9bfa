// What the hair-long closing segment costs the renderer: stroking the reference polygon,
// whose last vertex lies 2^-16 from its first, against the same outline without that vertex.

#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "drawing/GraphicsContext.h"
#include "drawing/NSColor.h"
#include "drawing/PixelImage.h"
#include "drawing/RendererFactory.h"
#include "polygons/ReferencePolygon.h"
#include "tools/closing-probe/Outline.h"

namespace {

// Each iteration is one pass of the Cairo renderer that strokes the path.
void strokeRepeatedly(benchmark::State& state, const NSBezierPath& path) {
    kit::Result<kit::PixelImage> image = kit::PixelImage::make(400, 400);
    if (!image) return state.SkipWithError(image.error().message.c_str());
    kit::Result<std::unique_ptr<kit::Renderer>> renderer = kit::RendererFactory::make("cairo");
    if (!renderer) return state.SkipWithError(renderer.error().message.c_str());
    const kit::PixelRect whole{0, 0, 400, 400};
    for (auto _ : state) {
        const kit::Result<void> painted =
            (*renderer)->paint(*image, {&whole, 1}, [&](kit::DrawingBackend& backend) {
                kit::GraphicsContext context(backend);
                NSColor::cyanColor().set();
                path.stroke();
            });
        if (!painted) {
            state.SkipWithError(painted.error().message.c_str());
            break;
        }
    }
    benchmark::DoNotOptimize(image->pixel(100, 300));
}

void StrokePolygon_Baseline(benchmark::State& state) {
    strokeRepeatedly(state, kit::probe::withoutLastVertex(reference_polygon::path()));
}
void StrokePolygon_HairClosing(benchmark::State& state) {
    strokeRepeatedly(state, reference_polygon::path());
}

}  // namespace

BENCHMARK(StrokePolygon_Baseline)->Name("StrokePolygon/Baseline");
BENCHMARK(StrokePolygon_HairClosing)->Name("StrokePolygon/HairClosing");

int main(int argc, char** argv) {
    return kit::runBenchmarksWithRatios(argc, argv);
}
