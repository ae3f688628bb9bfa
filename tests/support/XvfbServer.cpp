#include "tests/support/XvfbServer.h"

#include <signal.h>

#include <stdexcept>

#include "tests/support/FirstLine.h"
#include "tests/support/Pipe.h"

namespace kit::test {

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
    const std::string number = readFirstLine(ready.readEnd, timeout);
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
