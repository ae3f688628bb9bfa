#pragma once

#include <csignal>

namespace kit {

/// Turns SIGTERM and SIGINT into a request to stop, which the host's loops check between
/// steps, so that the saver is stopped and torn down before the host exits. The signals also
/// make a descriptor readable, for a loop that waits in poll. One may exist at a time; the
/// previous handling comes back when it goes.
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

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

}  // namespace kit
