// What a frame of the random polygon saver costs the saver host on a display, without the X
// server's part: the tick (and the spawn timer when it is due), the pass (recorded, compared
// with the one before, its damage painted into the picture) and presentation into the image
// the server reads (the changed rectangles made opaque, as for a window with an alpha channel).
//
// SettledFrame: one frame once the population has settled (600 frames first, on the
// headless clock's schedule) on a root window of 1280x720, 1920x1080 and 3840x2160, against a
// memset of the picture, which a host that paints the whole picture pays at least.
//
// PacedFrame: the same frames at 1920x1080 1/60 s apart, as on a display, only the frames
// timed, against the same frames back to back: what the pause costs the next frame, whose
// caches have gone cold by then.
//
// ShapeCost: the cost of a shape at 1920x1080 when the population is held at 10, 1,000 and
// 10,000 shapes, against 100: every iteration draws 10,000 shapes, over as many frames as
// that takes, so the ratio is the cost of a shape against its cost among 100.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "bench/support/RatioReporter.h"
#include "platform/appkit/NSScreen.h"
#include "platform/foundation/RunLoop.h"
#include "tools/saver-host/OpaqueBits.h"
#include "tools/saver-host/PassOutput.h"
#include "tools/saver-host/SaverSession.h"

namespace {

constexpr std::uint32_t alpha = 0xFF000000u;

/// The pass's changes shown: made opaque in the picture, as the presenter does before it
/// sends them.
void present(kit::PassOutput& output) {
    const std::span<const kit::PixelRect> changes = output.takeChanges();
    kit::setOpaqueBits(const_cast<kit::PixelImage&>(*output.picture()), changes, alpha);
}

void settledFrame(benchmark::State& state, NSSize size, bool paced) {
    const NSRect bounds{{0, 0}, size};
    // On the root window of a screen of that size, as XScreenSaver runs its hacks.
    const kit::ScopedOverride<NSScreen::Source> screens(std::vector<NSRect>{bounds});
    srandom(1);
    kit::PassOutput output({.paint = true});
    kit::SaverSession session(
        kit::SaverViewPointer(NSView::make<QuenridgeView>(bounds, false).release()), output);
    kit::RunLoop& loop = kit::RunLoop::current();
    const kit::Nanoseconds origin = loop.now();
    const kit::FrameSchedule schedule = session.begin(0);
    std::int64_t frame = 0;
    const auto nextFrame = [&] {
        const kit::Nanoseconds due = schedule.dueTime(++frame);
        loop.advanceTo(origin + due);
        session.frame(due);
        present(output);
    };
    while (frame < 600) nextFrame();
    for (auto _ : state) {
        if (paced) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
            state.ResumeTiming();
        }
        nextFrame();
    }
    benchmark::DoNotOptimize(output.picture()->pixel(0, 0));
    session.end();
}

void memsetPicture(benchmark::State& state, NSSize size) {
    kit::PixelImage image = std::move(
        *kit::PixelImage::make(static_cast<int>(size.width), static_cast<int>(size.height)));
    const auto bytes = static_cast<std::size_t>(image.stride()) * image.height();
    for (auto _ : state) {
        std::memset(image.data(), 0, bytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(image.pixel(0, 0));
}

void shapeCost(benchmark::State& state, std::size_t population) {
    const NSRect bounds = NSMakeRect(0, 0, 1920, 1080);
    const kit::ScopedOverride<NSScreen::Source> screens(std::vector<NSRect>{bounds});
    srandom(1);
    kit::PassOutput output({.paint = true});
    auto view = NSView::make<QuenridgeView>(bounds, false);
    output.resize(bounds.size);
    output.runPass(*view, 0, bounds);
    const std::size_t frames = 10'000 / population;
    kit::Nanoseconds time = 0;
    const auto nextFrame = [&] {
        view->tick();
        while (view->objectArray().size() < population) view->spawn(NSTimer());
        output.runPass(*view, time += 16'666'667, bounds);
        present(output);
    };
    // Every shape's first frames, when the picture changes whole, come before the timing.
    for (int settle = 0; settle < 3; ++settle) nextFrame();
    for (auto _ : state) {
        for (std::size_t f = 0; f < frames; ++f) nextFrame();
    }
    benchmark::DoNotOptimize(output.picture()->pixel(0, 0));
}

std::string sizeName(NSSize size) {
    return std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height));
}

}  // namespace

int main(int argc, char** argv) {
    for (const NSSize size : {NSSize{1280, 720}, NSSize{1920, 1080}, NSSize{3840, 2160}}) {
        benchmark::RegisterBenchmark(("SettledFrame/Baseline/" + sizeName(size)).c_str(),
                                     memsetPicture, size);
        benchmark::RegisterBenchmark(("SettledFrame/Quenridge/" + sizeName(size)).c_str(),
                                     settledFrame, size, false);
    }
    for (const bool paced : {false, true}) {
        benchmark::RegisterBenchmark(
            paced ? "PacedFrame/Paced/1920x1080" : "PacedFrame/Baseline/1920x1080", settledFrame,
            NSSize{1920, 1080}, paced)
            ->Iterations(300);
    }
    benchmark::RegisterBenchmark("ShapeCost/Baseline", shapeCost, 100)
        ->Unit(benchmark::kMillisecond);
    for (const std::size_t population : {10, 1'000, 10'000}) {
        benchmark::RegisterBenchmark(("ShapeCost/" + std::to_string(population) + "Shapes").c_str(),
                                     shapeCost, population)
            ->Unit(benchmark::kMillisecond);
    }
    return kit::runBenchmarksWithRatios(argc, argv);
}
