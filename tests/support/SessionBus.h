#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

namespace kit::test {

/// A D-Bus session bus of its own for one test, as a desktop session has one: programs on it
/// reach each other and the services it starts for them (the accessibility bus among them),
/// and none of the machine's or another test's. Ready when the constructor returns, and
/// stopped, with what it started, when the object goes.
class SessionBus {
  public:
    /// Throws std::runtime_error, with the daemon's own messages, when it does not come up
    /// within `timeout`.
    explicit SessionBus(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    /// The address for DBUS_SESSION_BUS_ADDRESS.
    const std::string& address() const { return address_; }

  private:
    ScratchDirectory runtime_;  // the services' sockets, such as the accessibility bus's
    std::unique_ptr<Subprocess> daemon_;
    std::string address_;
};

}  // namespace kit::test
