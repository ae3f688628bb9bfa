// What the hair-long closing segment costs the renderer: stroking the reference polygon,
// whose last vertex lies 2^-16 from its first, against the same outline without that vertex.

#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "drawing/GraphicsContext.h"
#include "drawing/NSColor.h"
#include "drawing/cairo/CairoBackend.h"
#include "drawing/cairo/CairoImage.h"
#include "polygons/ReferencePolygon.h"

namespace {

NSBezierPath withoutClosingVertex() {
    NSBezierPath path = NSBezierPath::bezierPath();
    path.moveToPoint(reference_polygon::vertices[0]);
    for (std::size_t i = 1; i + 1 < reference_polygon::vertices.size(); ++i) {
        path.lineToPoint(reference_polygon::vertices[i]);
    }
    path.closePath();
    return path;
}

void strokeRepeatedly(benchmark::State& state, const NSBezierPath& path) {
    const kit::Result<kit::CairoImage> image = kit::CairoImage::create(400, 400);
    if (!image) return state.SkipWithError(image.error().message.c_str());
    kit::CairoBackend backend(image->context(), 400);
    kit::GraphicsContext context(backend);
    NSColor::cyanColor().set();
    for (auto _ : state) {
        path.stroke();
        cairo_surface_flush(image->surface());
    }
}

void StrokePolygon_Baseline(benchmark::State& state) {
    strokeRepeatedly(state, withoutClosingVertex());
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
