#include "tools/saver-host/HeadlessRun.h"

#include <chrono>

#include "platform/appkit/NSScreen.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/SaverSession.h"

namespace kit {

namespace {

std::vector<NSRect> screenFrames(const HeadlessSettings& settings) {
    if (settings.screens.empty()) return {NSRect{{0, 0}, settings.size}};
    std::vector<NSRect> frames;
    float x = 0;
    for (const NSSize& size : settings.screens) {
        frames.push_back(NSRect{{x, 0}, size});
        x += size.width;
    }
    return frames;
}

}  // namespace

std::int64_t runHeadless(const ViewFactory& makeView, const HeadlessSettings& settings,
                         PassOutput& output, const std::function<bool()>& stopRequested) {
    const ScopedOverride<NSScreen::Source> screens(screenFrames(settings));
    SaverViewPointer view = makeView(NSRect{{0, 0}, settings.size}, settings.preview);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        settings.seconds ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(*settings.seconds))
                         : Clock::time_point::max();
    // The host's clock reads 0 at the first pass; the run loop's may have run before.
    RunLoop& loop = RunLoop::current();
    const Nanoseconds origin = loop.now();
    SaverSession session(std::move(view), output);
    const FrameSchedule schedule = session.begin(0);
    for (std::int64_t frame = 1; !settings.frames || frame <= *settings.frames; ++frame) {
        const Nanoseconds due = schedule.dueTime(frame);
        if (due == FrameSchedule::never || stopRequested()) break;
        if (settings.seconds && Clock::now() >= deadline) break;
        loop.advanceTo(origin + due);
        session.frame(due);
    }
    const std::int64_t frames = session.framesRun();
    session.end();
    return frames;
}

}  // namespace kit
