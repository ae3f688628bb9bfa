#include "tests/support/SessionBus.h"

#include <signal.h>

#include <stdexcept>

#include "tests/support/FirstLine.h"
#include "tests/support/Pipe.h"

namespace kit::test {

SessionBus::SessionBus(std::chrono::milliseconds timeout) {
    Pipe ready;
    SubprocessOptions options;
    options.inheritedDescriptors = {ready.writeEnd};
    // The services it starts inherit its environment: not the caller's bus, and a runtime
    // folder of their own, where the accessibility bus would otherwise put its socket in the
    // caller's home, under the same name for every test that runs at the same time.
    options.environment = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                           {"XDG_RUNTIME_DIR", runtime_.path().string()},
                           {"DISPLAY", std::nullopt}};
    daemon_ = std::make_unique<Subprocess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nosyslog",
                                 "--print-address=" + std::to_string(ready.writeEnd)},
        options);
    ready.closeWriteEnd();  // so that a daemon that dies makes the read end at once
    address_ = readFirstLine(ready.readEnd, timeout);
    if (address_.empty()) {
        throw std::runtime_error("dbus-daemon did not come up: " + daemon_->standardError());
    }
}

SessionBus::~SessionBus() {
    // The services it started run in its process group, which the Subprocess ends after it.
    daemon_->sendSignal(SIGTERM);
    daemon_->waitFor(std::chrono::seconds(5));
}

}  // namespace kit::test
