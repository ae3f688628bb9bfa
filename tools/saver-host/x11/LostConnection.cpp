#include "tools/saver-host/x11/LostConnection.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/saver-host/HostError.h"
#include "tools/saver-host/WaitCutoff.h"

namespace kit {

namespace {

std::function<void()> outputs;

[[noreturn]] int connectionLost(Display* display) {
    try {
        if (outputs) outputs();
    } catch (...) {
        // The line below is the one that says what went wrong.
    }
    // Whatever was written so far (the recording on standard output) stays whole.
    std::cout.flush();
    std::fflush(nullptr);
    // A connection shut down because it held up a stop is that stop.
    if (WaitCutoff::cutShort()) _exit(static_cast<int>(ExitStatus::stopped));
    // Under the name the host was run by, as every line it writes: a hack's own.
    const std::string line = std::string(program_invocation_short_name) +
                             ": lost the connection to display " + DisplayString(display) + "\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    _exit(static_cast<int>(ExitStatus::failed));
}

}  // namespace

LostConnection::LostConnection(std::function<void()> writeOutputs) {
    outputs = std::move(writeOutputs);
    XSetIOErrorHandler(connectionLost);
}

LostConnection::~LostConnection() {
    XSetIOErrorHandler(nullptr);
    outputs = nullptr;
}

}  // namespace kit
