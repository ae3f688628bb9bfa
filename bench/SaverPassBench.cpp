// What one display pass of a saver costs the host: recorded only (headless with --record),
// against painted into the picture with Cairo (every windowed pass, and headless with --png),
// and both at once. The pass is Mirvane's: the base class's full-view fillRect and the square.

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "Screen Savers/Mirvane/MirvaneView.h"
#include "bench/support/RatioReporter.h"
#include "tools/saver-host/PassOutput.h"

namespace {

// Takes every character and keeps none, so that only the making of the recording counts.
class DiscardingBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void passesRepeatedly(benchmark::State& state, bool record, bool paint) {
    DiscardingBuffer discard;
    std::ostream sink(&discard);
    kit::PassOutput output({.record = record ? &sink : nullptr, .paint = paint});
    auto view = NSView::make<MirvaneView>(NSMakeRect(0, 0, 1280, 720), false);
    output.resize(view->bounds().size);
    kit::Nanoseconds time = 0;
    for (auto _ : state) {
        output.runPass(*view, time, view->bounds());
        time += 16'666'667;
    }
    if (const kit::PixelImage* picture = output.picture()) {
        benchmark::DoNotOptimize(picture->pixel(100, 100));
    }
}

void HostPass_Baseline(benchmark::State& state) {
    passesRepeatedly(state, true, false);
}
void HostPass_Painted(benchmark::State& state) {
    passesRepeatedly(state, false, true);
}
void HostPass_RecordedAndPainted(benchmark::State& state) {
    passesRepeatedly(state, true, true);
}

}  // namespace

BENCHMARK(HostPass_Baseline)->Name("HostPass/Baseline");
BENCHMARK(HostPass_Painted)->Name("HostPass/Painted");
BENCHMARK(HostPass_RecordedAndPainted)->Name("HostPass/RecordedAndPainted");

int main(int argc, char** argv) {
    return kit::runBenchmarksWithRatios(argc, argv);
}
