// What each renderer of the build costs for the kit's two pictures: stroking the reference
// polygon, and one frame of the random polygon saver once its population has settled (after
// 600 frames on the headless clock's schedule). Each is a ratio to Cairo, the default
// renderer, in the same run. Every iteration is one whole pass into the renderer's image; a
// renderer that cannot work here (x11 without a display) reports why instead of a time.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RepeatedPasses.h"
#include "drawing/NSColor.h"
#include "drawing/RendererFactory.h"
#include "platform/appkit/NSScreen.h"
#include "polygons/ReferencePolygon.h"

namespace {

void strokeReferencePolygon(benchmark::State& state, const std::string& renderer) {
    const NSBezierPath polygon = reference_polygon::path();
    kit::paintPassesRepeatedly(state, renderer, {400, 420}, [&] {
        NSColor::cyanColor().set();
        polygon.stroke();
    });
}

void drawSettledQuenridgeFrame(benchmark::State& state, const std::string& renderer) {
    const NSRect bounds = NSMakeRect(0, 0, 1280, 720);
    const kit::ScopedOverride<NSScreen::Source> screens(std::vector<NSRect>{bounds});
    // The same population for every renderer and every run of the benchmark.
    srandom(1);
    auto view = NSView::make<QuenridgeView>(bounds, false);
    // The headless clock's order: the k-th shape is spawned just before frame 6k.
    for (int frame = 1; frame <= 600; ++frame) {
        if (frame % 6 == 0) view->spawn(NSTimer());
        view->tick();
    }
    state.counters["shapes"] = static_cast<double>(view->objectArray().size());
    kit::paintPassesRepeatedly(state, renderer, bounds.size, [&] { view->display(bounds); });
}

// "Family/Baseline" for the default renderer, "Family/NAME" for each other one.
std::string caseName(const std::string& family, const std::string& renderer) {
    return family + "/" +
           (renderer == kit::RendererFactory::defaultName ? std::string("Baseline") : renderer);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& renderer : kit::RendererFactory::names()) {
        benchmark::RegisterBenchmark(caseName("StrokeReferencePolygon", renderer).c_str(),
                                     strokeReferencePolygon, renderer);
        benchmark::RegisterBenchmark(caseName("SettledQuenridgeFrame", renderer).c_str(),
                                     drawSettledQuenridgeFrame, renderer);
    }
    return kit::runBenchmarksWithRatios(argc, argv);
}
