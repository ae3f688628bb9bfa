// What the exact picture of a stroke costs: the reference polygon's exact coverage, stroked 1
// and 20 wide, with and without its hair-long closing segment, against one Cairo pass that
// strokes it into a picture of the same size.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/RatioReporter.h"
#include "bench/support/RepeatedPasses.h"
#include "drawing/NSColor.h"
#include "polygons/ReferencePolygon.h"
#include "tools/closing-probe/exact/ExactStroke.h"

namespace {

using kit::probe::exact::ExactStroke;

constexpr kit::probe::exact::CoverageFrame frame{0, 0, 400, 400};

void ExactCoverage_Baseline(benchmark::State& state) {
    const NSBezierPath path = reference_polygon::path();
    kit::paintPassesRepeatedly(state, "cairo", {400, 400}, [&] {
        NSColor::cyanColor().set();
        path.stroke();
    });
}

// Each iteration builds the stroke's exact outline and its coverage of every pixel.
void exactCoverage(benchmark::State& state, bool withHair) {
    std::vector<NSPoint> outline(reference_polygon::vertices.begin(),
                                 reference_polygon::vertices.end());
    if (!withHair) outline.pop_back();
    kit::StrokeStyle style = kit::platformStrokeStyle;
    style.width = static_cast<float>(state.range(0));
    for (auto _ : state) {
        auto stroke = ExactStroke::make(outline, style);
        if (!stroke) {
            state.SkipWithError(stroke.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(stroke->coverage(frame));
    }
}

void ExactCoverage_Hair(benchmark::State& state) {
    exactCoverage(state, true);
}
void ExactCoverage_Clean(benchmark::State& state) {
    exactCoverage(state, false);
}

}  // namespace

BENCHMARK(ExactCoverage_Baseline)->Name("ExactCoverage/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(ExactCoverage_Hair)
    ->Name("ExactCoverage/Hair")
    ->Arg(1)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ExactCoverage_Clean)
    ->Name("ExactCoverage/Clean")
    ->Arg(1)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return kit::runBenchmarksWithRatios(argc, argv);
}
