// What the hair-long closing segment costs the renderer: stroking the reference polygon,
// whose last vertex lies 2^-16 from its first, against the same outline without that vertex.

#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "bench/support/RepeatedPasses.h"
#include "drawing/NSColor.h"
#include "polygons/ReferencePolygon.h"
#include "tools/closing-probe/Outline.h"

namespace {

// Each iteration is one pass of the Cairo renderer that strokes the path.
void strokeRepeatedly(benchmark::State& state, const NSBezierPath& path) {
    kit::paintPassesRepeatedly(state, "cairo", {400, 400}, [&] {
        NSColor::cyanColor().set();
        path.stroke();
    });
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
