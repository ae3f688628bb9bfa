#include "tools/saver-host/x11/RealTimeRun.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

#include "tools/saver-host/FpsMeter.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/SaverSession.h"
#include "tools/saver-host/x11/XPresenter.h"

namespace kit {

namespace {

/// Nanoseconds on the monotonic clock since the run began.
class Stopwatch {
  public:
    Nanoseconds elapsed() const {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Waits until `deadline` (ns since the run began), an X event or a signal, whichever
/// comes first.
void waitUntil(Nanoseconds deadline, const Stopwatch& clock, XConnection& x,
               const SignalWatch& signals) {
    XFlush(x.display());
    if (XPending(x.display()) > 0) return;
    const Nanoseconds wait = std::max<Nanoseconds>(0, deadline - clock.elapsed());
    const timespec timeout{static_cast<time_t>(wait / 1'000'000'000),
                           static_cast<long>(wait % 1'000'000'000)};
    pollfd descriptors[2] = {{x.descriptor(), POLLIN, 0}, {signals.descriptor(), POLLIN, 0}};
    ppoll(descriptors, 2, &timeout, nullptr);
}

}  // namespace

std::int64_t runRealTime(XConnection& x, XTarget& target, SaverViewPointer view,
                         const RealTimeSettings& settings, PassOutput& output,
                         const SignalWatch& signals) {
    RunLoop& loop = RunLoop::current();
    const Nanoseconds origin = loop.now();
    const Nanoseconds limit =
        settings.seconds ? std::llround(*settings.seconds * 1e9) : FrameSchedule::never;
    XPresenter presenter(x, target);
    FpsMeter fps;
    const auto show = [&] {
        presenter.present(*output.picture(), settings.fps ? fps.text() : std::string());
    };

    SaverSession session(std::move(view), output);
    const Stopwatch clock;
    const FrameSchedule viewSchedule = session.begin(0);
    const FrameSchedule schedule =
        settings.interval ? FrameSchedule(*settings.interval) : viewSchedule;
    show();
    std::int64_t next = 1;
    for (;;) {
        bool present = false;
        bool stop = false;
        bool gone = false;
        while (XPending(x.display()) > 0) {
            XEvent event;
            XNextEvent(x.display(), &event);
            switch (target.handle(event)) {
                case XTarget::Reaction::expose:
                    present = true;
                    break;
                case XTarget::Reaction::resize:
                    session.resize(target.size(), clock.elapsed());
                    present = true;
                    break;
                case XTarget::Reaction::stop:
                    stop = true;
                    break;
                case XTarget::Reaction::gone:
                    gone = true;
                    break;
                case XTarget::Reaction::none:
                    break;
            }
        }
        const XConnection::Error error = x.takeError();
        // XScreenSaver stops a hack with SIGTERM and destroys its window straight after: a
        // window that goes away once a stop signal has come is part of that stop.
        if (stop || signals.stopRequested()) break;
        if (gone) throw HostError(ExitStatus::failed, "the " + target.name() + " went away");
        if (error) {
            throw HostError(ExitStatus::failed, error.resource == target.window()
                                                    ? "the " + target.name() + " went away"
                                                    : "X error " + std::to_string(error.code));
        }
        if (settings.frames && session.framesRun() >= *settings.frames) break;
        const Nanoseconds now = clock.elapsed();
        if (now >= limit) break;

        loop.advanceTo(origin + now, true);
        const std::uint64_t passes = output.passCount();
        if (now >= schedule.dueTime(next)) {
            session.frame(now);
            if (settings.fps) present |= fps.frameRan(now);
            next = schedule.nextFrameAfter(next, now);
        } else {
            session.displayIfNeeded(now);
        }
        present |= settings.fps && fps.advance(now);
        if (present || output.passCount() != passes) show();

        Nanoseconds deadline = schedule.dueTime(next);
        if (const auto timer = loop.nextDueTime()) deadline = std::min(deadline, *timer - origin);
        deadline = std::min(deadline, limit);
        if (settings.fps) deadline = std::min(deadline, fps.nextUpdate());
        waitUntil(deadline, clock, x, signals);
    }
    session.end();
    return session.framesRun();
}

}  // namespace kit
