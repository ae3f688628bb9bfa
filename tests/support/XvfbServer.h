#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"

namespace kit::test {

/// A virtual X server of its own for one test: `Xvfb -displayfd` picks a free display
/// number, so tests running side by side never meet. The server is ready to accept clients
/// when the constructor returns, and is stopped when the object goes.
class XvfbServer {
  public:
    /// Starts a server with one screen of width x height pixels at 24 bits, passing it
    /// `extraArguments` too (such as "-extension", "MIT-SHM" to leave an extension out).
    /// Throws std::runtime_error, with the server's own messages, when it does not come up
    /// within `timeout`.
    explicit XvfbServer(int width = 1024, int height = 768,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20),
                        const std::vector<std::string>& extraArguments = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// The display name for DISPLAY, such as ":3".
    const std::string& displayName() const { return displayName_; }
    /// The server's process.
    pid_t pid() const { return server_->pid(); }

  private:
    std::unique_ptr<Subprocess> server_;
    std::string displayName_;
};

}  // namespace kit::test
