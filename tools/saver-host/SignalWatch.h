#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <memory>

#include "tools/saver-host/WaitCutoff.h"

namespace kit {

/// Turns SIGTERM, SIGINT and SIGHUP into a request to stop, which the host's loops check
/// between steps, so that the saver is stopped and torn down before the host exits. The
/// signals also make a descriptor readable, for a loop that waits in poll. SIGPIPE and SIGXFSZ
/// are ignored: a write into a closed pipe or past the file-size limit then fails with EPIPE
/// or EFBIG, and the host reports an output it cannot write instead of dying unseen. One may
/// exist at a time; the previous handling comes back when it goes. A stop that a peer holds
/// up (an X server that never answers, a reader that never reads) is cut short by a
/// WaitCutoff.
class SignalWatch {
  public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    /// Whether one of the signals has come.
    bool stopRequested() const;

    /// Readable once a signal has come; for poll.
    int descriptor() const { return readEnd_; }

    /// The run should end `seconds` from now (--seconds): a wait that holds it up then is cut
    /// short as after a signal.
    void endIn(double seconds) const { cutoff_->endIn(seconds); }

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    /// The signals that ask the host to stop, then those it ignores.
    static constexpr std::array<int, 5> signals_ = {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGXFSZ};
    static constexpr std::size_t stopSignals_ = 3;
    std::array<struct sigaction, signals_.size()> previous_{};
    std::unique_ptr<WaitCutoff> cutoff_;
};

}  // namespace kit
