// What one animation frame of the random polygon saver costs: the tick (move and cull every
// shape, spawn anew what was culled so the population stays) and the display pass onto the
// recorder, for populations of 1, 16 and 128 shapes, against the same frame with no shapes.

#include <benchmark/benchmark.h>

#include <ostream>

#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "bench/support/RatioReporter.h"
#include "drawing/GraphicsContext.h"
#include "drawing/RecordingBackend.h"
#include "platform/appkit/NSScreen.h"

namespace {

void framesRepeatedly(benchmark::State& state, std::size_t population) {
    const NSRect bounds = NSMakeRect(0, 0, 1280, 720);
    const kit::ScopedOverride<NSScreen::Source> screens(std::vector<NSRect>{bounds});
    auto view = NSView::make<QuenridgeView>(bounds, false);
    // A stream without a buffer takes nothing, so only the making of each pass counts.
    std::ostream sink(nullptr);
    kit::RecordingBackend recorder(sink);
    for (auto _ : state) {
        view->tick();
        while (view->objectArray().size() < population) view->spawn(NSTimer());
        recorder.beginPass(0, bounds);
        {
            kit::GraphicsContext context(recorder);
            view->display(bounds);
        }
        recorder.endPass();
    }
    benchmark::DoNotOptimize(recorder.passCount());
}

}  // namespace

BENCHMARK_CAPTURE(framesRepeatedly, none, 0)->Name("QuenridgeFrame/Baseline");
BENCHMARK_CAPTURE(framesRepeatedly, one, 1)->Name("QuenridgeFrame/1Shape");
BENCHMARK_CAPTURE(framesRepeatedly, sixteen, 16)->Name("QuenridgeFrame/16Shapes");
BENCHMARK_CAPTURE(framesRepeatedly, many, 128)->Name("QuenridgeFrame/128Shapes");

int main(int argc, char** argv) {
    return kit::runBenchmarksWithRatios(argc, argv);
}
