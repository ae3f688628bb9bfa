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

/// Sends what is queued, then waits until `deadline` (ns since the run began), an X event or
/// a signal, whichever comes first. Returns whether the connection has bytes to read: the
/// only time reading it is worth a system call.
bool waitUntil(Nanoseconds deadline, const Stopwatch& clock, XConnection& x,
               const SignalWatch& signals) {
    XFlush(x.display());
    // Events that Xlib read while waiting for a reply are already in its queue.
    if (XEventsQueued(x.display(), QueuedAlready) > 0) return false;
    const Nanoseconds wait = std::max<Nanoseconds>(0, deadline - clock.elapsed());
    const timespec timeout{static_cast<time_t>(wait / 1'000'000'000),
                           static_cast<long>(wait % 1'000'000'000)};
    pollfd descriptors[2] = {{x.descriptor(), POLLIN, 0}, {signals.descriptor(), POLLIN, 0}};
    ppoll(descriptors, 2, &timeout, nullptr);
    return descriptors[0].revents != 0;
}

/// The run of runRealTime, painting into the presenter's buffer.
std::int64_t runSession(XConnection& x, XTarget& target, XPresenter& presenter,
                        RandrScreenCache& screens, SaverViewPointer view,
                        const RealTimeSettings& settings, PassOutput& output,
                        const SignalWatch& signals) {
    RunLoop& loop = RunLoop::current();
    const Nanoseconds origin = loop.now();
    const Nanoseconds limit =
        settings.seconds ? std::llround(*settings.seconds * 1e9) : FrameSchedule::never;
    FpsMeter fps;
    const std::string noOverlay;
    const auto overlay = [&]() -> const std::string& {
        return settings.fps ? fps.text() : noOverlay;
    };

    SaverSession session(std::move(view), output);
    const Stopwatch clock;
    if (settings.seconds) signals.endIn(*settings.seconds);
    const FrameSchedule viewSchedule = session.begin(0);
    const FrameSchedule schedule =
        settings.interval ? FrameSchedule(*settings.interval) : viewSchedule;
    presenter.present(output.takeChanges(), overlay());
    std::int64_t next = 1;
    bool readable = true;
    for (;;) {
        bool exposed = false;
        bool stop = false;
        bool gone = false;
        // The connection is read once a frame, and only when it has something to read.
        if (readable) XEventsQueued(x.display(), QueuedAfterReading);
        while (XEventsQueued(x.display(), QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(x.display(), &event);
            if (presenter.handle(event) || screens.handle(event)) continue;
            switch (target.handle(event)) {
                case XTarget::Reaction::expose:
                    exposed = true;
                    break;
                case XTarget::Reaction::resize:
                    session.resize(target.size(), clock.elapsed());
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
        bool overlayChanged = false;
        if (now >= schedule.dueTime(next)) {
            session.frame(now);
            if (settings.fps) overlayChanged |= fps.frameRan(now);
            next = schedule.nextFrameAfter(next, now);
        } else {
            session.displayIfNeeded(now);
        }
        overlayChanged |= settings.fps && fps.advance(now);
        // What passes painted shows; an uncovered window is shown whole again.
        if (exposed) {
            output.takeChanges();
            presenter.presentAll(overlay());
        } else {
            const std::span<const PixelRect> changes = output.takeChanges();
            if (!changes.empty() || overlayChanged) presenter.present(changes, overlay());
        }

        Nanoseconds deadline = schedule.dueTime(next);
        if (const auto timer = loop.nextDueTime()) deadline = std::min(deadline, *timer - origin);
        deadline = std::min(deadline, limit);
        if (settings.fps) deadline = std::min(deadline, fps.nextUpdate());
        readable = waitUntil(deadline, clock, x, signals);
    }
    session.end();
    return session.framesRun();
}

}  // namespace

std::int64_t runRealTime(XConnection& x, XTarget& target, RandrScreenCache& screens,
                         SaverViewPointer view, const RealTimeSettings& settings,
                         PassOutput& output, const SignalWatch& signals) {
    XPresenter presenter(x, target);
    output.paintInto(&presenter);
    std::int64_t frames = 0;
    try {
        frames =
            runSession(x, target, presenter, screens, std::move(view), settings, output, signals);
    } catch (...) {
        output.dropPicture();
        throw;
    }
    // Back in the host's own memory, the last picture outlives the window for a PNG.
    output.leaveMemory();
    return frames;
}

}  // namespace kit
