#include "tools/saver-host/WaitCutoff.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "drawing/x11/XDisplayOpening.h"
#include "tools/saver-host/HostError.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;

// How long the host has to stop by itself, how often its waits are looked at after that,
// and how long it has then before it is ended.
constexpr auto grace = std::chrono::milliseconds(300);
constexpr auto recut = std::chrono::milliseconds(100);
constexpr auto lastChance = std::chrono::seconds(1);

// Interrupts a write of the main thread: its handler does nothing, and is installed without
// SA_RESTART. SIGURG, whose default is to be ignored, means nothing else to the host.
constexpr int interruptSignal = SIGURG;

std::atomic<int> wakeDescriptor = -1;
std::atomic<bool> waitsCut = false;

extern "C" void onInterrupt(int) {}

void wake(char byte) noexcept {
    const int saved = errno;
    const int fd = wakeDescriptor.load();
    // The pipe is non-blocking: when it is full, a wake-up is pending anyway.
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    }
    errno = saved;
}

void shutDownSockets() {
    DIR* directory = opendir("/proc/self/fd");
    if (!directory) return;
    while (const dirent* entry = readdir(directory)) {
        const int fd = std::atoi(entry->d_name);
        struct stat status {};
        if (fd <= STDERR_FILENO || fd == dirfd(directory)) continue;
        if (fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode)) shutdown(fd, SHUT_RDWR);
    }
    closedir(directory);
}

std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// What a thread waits in: its system call with the call's arguments, and for a write how full
// the pipe it writes into is, so that a wait which makes progress reads differently each time.
// Empty while the thread runs, or sleeps where no signal can reach (a disk).
struct Wait {
    std::string reading;
    std::optional<int> writingTo;  ///< the descriptor of a write

    static Wait of(pid_t thread) {
        const std::string task = "/proc/self/task/" + std::to_string(thread);
        const std::string stat = firstLine(task + "/stat");
        const std::size_t comm = stat.rfind(')');
        if (comm == std::string::npos || stat.compare(comm, 3, ") S") != 0) return {};
        std::istringstream call(firstLine(task + "/syscall"));
        long number = -1;
        std::string first;
        if (!(call >> number >> first)) return {};
        Wait wait{call.str(), std::nullopt};
        if (number == SYS_write || number == SYS_writev) {
            wait.writingTo = static_cast<int>(std::stol(first, nullptr, 16));
            int queued = -1;
            ioctl(*wait.writingTo, FIONREAD, &queued);
            wait.reading += " " + std::to_string(queued);
        }
        return wait;
    }
};

}  // namespace

WaitCutoff::WaitCutoff() : mainThread_(gettid()), mainHandle_(pthread_self()) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    readEnd_ = ends[0];
    wakeDescriptor = ends[1];
    waitsCut = false;
    // A connection that a stop cut short is not tried again, whoever opens it: the renderer
    // that the host makes connects on its own.
    keepTryingXDisplays([] { return !waitsCut.load(); });

    struct sigaction interrupt {};
    sigemptyset(&interrupt.sa_mask);
    interrupt.sa_handler = onInterrupt;
    sigaction(interruptSignal, &interrupt, &previousInterrupt_);

    // Signals go to the main thread, whose waits they may end.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    watcher_ = std::thread([this] { watch(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

WaitCutoff::~WaitCutoff() {
    wake('q');
    watcher_.join();
    close(wakeDescriptor.exchange(-1));
    close(readEnd_);
    keepTryingXDisplays(nullptr);
    sigaction(interruptSignal, &previousInterrupt_, nullptr);
}

void WaitCutoff::stopRequested() noexcept {
    wake('s');
}

void WaitCutoff::endIn(double seconds) {
    deadline_ = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    wake('d');
}

bool WaitCutoff::cutShort() {
    return waitsCut;
}

void WaitCutoff::watch() {
    // Since when the host should have stopped, and what its main thread waited in then.
    std::optional<Clock::time_point> stopSince;
    Wait last;
    Clock::time_point waitingSince{};
    for (;;) {
        const Clock::time_point deadline = deadline_.load();
        long wait = -1;
        if (stopSince) {
            wait = recut.count();
        } else if (deadline != Clock::time_point::max()) {
            wait = std::max<long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
        }
        pollfd readable{readEnd_, POLLIN, 0};
        poll(&readable, 1, static_cast<int>(std::min<long>(wait, 1'000'000)));
        char bytes[16];
        for (ssize_t n; (n = read(readEnd_, bytes, sizeof bytes)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                if (bytes[i] == 'q') return;
                if (bytes[i] == 's' && !stopSince) stopSince = Clock::now();
            }
        }
        const Clock::time_point now = Clock::now();
        if (!stopSince && now >= deadline_.load()) stopSince = now;
        if (!stopSince) continue;

        // The main thread is stuck when it has waited in the same place, making no progress,
        // for as long as the host has to stop by itself.
        Wait current = Wait::of(mainThread_);
        if (current.reading.empty() || current.reading != last.reading) waitingSince = now;
        const bool stuck = !current.reading.empty() && now - waitingSince >= grace;
        if (now - *stopSince >= grace) {
            waitsCut = true;
            shutDownSockets();
        }
        if (stuck && now - *stopSince >= grace + lastChance) {
            const char line[] = "saver-host: still waiting a second after the stop; ended here\n";
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
            _exit(static_cast<int>(ExitStatus::failed));
        }
        if (stuck && (current.writingTo == STDOUT_FILENO || current.writingTo == STDERR_FILENO)) {
            waitsCut = true;
            endWrite(*current.writingTo);
        }
        last = std::move(current);
    }
}

void WaitCutoff::endWrite(int fd) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    dup2(nowhere, fd);
    close(nowhere);
    pthread_kill(mainHandle_, interruptSignal);
}

}  // namespace kit
