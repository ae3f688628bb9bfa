#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace kit {

/// Ends the host's waits on peers that no longer answer (an X server that never replies, a
/// reader that never reads standard output) once the host should have stopped: after a stop
/// signal, or at the end of --seconds. The host has a moment to stop by itself, as it does
/// unless a peer holds it; then every socket of its own (descriptors from 3 on: its X
/// connections) is shut down, which ends a wait on it as a lost connection, and a write to
/// standard output or error that has made no progress for as long gets /dev/null under it and
/// is interrupted (a reader that is slow but reads loses nothing). What fails from then on is
/// part of the stop (cutShort()), and no X connection of the process is tried again. A host
/// that a second later still waits without progress ends there with one line and status 1,
/// its outputs unwritten; one that works (writing a large PNG, say) is left to finish. One may
/// exist at a time.
class WaitCutoff {
  public:
    WaitCutoff();
    ~WaitCutoff();
    WaitCutoff(const WaitCutoff&) = delete;
    WaitCutoff& operator=(const WaitCutoff&) = delete;

    /// The host should stop now. Async-signal-safe, for a signal handler.
    static void stopRequested() noexcept;
    /// The host should have stopped `seconds` from now.
    void endIn(double seconds);

    /// Whether the host's waits were cut short.
    static bool cutShort();

  private:
    void watch();
    /// Ends the main thread's write to `fd`, the rest of which goes to /dev/null.
    void endWrite(int fd);

    int readEnd_ = -1;
    pid_t mainThread_;
    pthread_t mainHandle_;
    std::atomic<std::chrono::steady_clock::time_point> deadline_{
        std::chrono::steady_clock::time_point::max()};
    struct sigaction previousInterrupt_ {};
    std::thread watcher_;
};

}  // namespace kit
