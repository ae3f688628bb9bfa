#include "tools/saver-host/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace kit {

namespace {

volatile std::sig_atomic_t signalled = 0;
// The write end of the pipe, for the handler; -1 while no watch exists.
std::atomic<int> wakeDescriptor = -1;

extern "C" void onStopSignal(int) {
    const int saved = errno;
    signalled = 1;
    const int fd = wakeDescriptor.load();
    if (fd >= 0) {
        const char byte = 1;
        // The pipe is non-blocking: when it is full, a wake-up is pending anyway.
        [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    }
    WaitCutoff::stopRequested();
    errno = saved;
}

}  // namespace

SignalWatch::SignalWatch() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    signalled = 0;
    cutoff_ = std::make_unique<WaitCutoff>();
    wakeDescriptor = writeEnd_;

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        action.sa_handler = i < stopSignals_ ? onStopSignal : SIG_IGN;
        sigaction(signals_[i], &action, &previous_[i]);
    }
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < signals_.size(); ++i)
        sigaction(signals_[i], &previous_[i], nullptr);
    wakeDescriptor = -1;
    close(readEnd_);
    close(writeEnd_);
}

bool SignalWatch::stopRequested() const {
    return signalled != 0;
}

}  // namespace kit
