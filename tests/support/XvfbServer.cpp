#include "tests/support/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "tests/support/Pipe.h"

namespace kit::test {

namespace {

// Reads what the server writes to its -displayfd descriptor until the line ends, the server
// closes it, or the time is up.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, std::chrono::milliseconds timeout,
                       const std::vector<std::string>& extraArguments) {
    Pipe ready;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    SubprocessOptions options;
    options.inheritedDescriptors = {ready.writeEnd};
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(ready.writeEnd),
                                  "-screen",   "0",          screen,
                                  "-nolisten", "tcp"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    server_ = std::make_unique<Subprocess>(argv, options);
    ready.closeWriteEnd();  // so that a server that dies makes the read end at once
    const std::string number = readDisplayNumber(ready.readEnd, timeout);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not come up: " + server_->standardError());
    }
    displayName_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    // A server stopped with SIGTERM removes its lock file and socket; SIGKILL, which the
    // Subprocess falls back on, would leave them behind.
    server_->sendSignal(SIGTERM);
    server_->waitFor(std::chrono::seconds(5));
}

}  // namespace kit::test
