#pragma once

#include <stdexcept>
#include <string>

namespace kit {

/// Exit statuses of the saver host.
enum class ExitStatus : int {
    stopped = 0,   ///< a normal stop, by a limit, a key, closing the window or a signal; or --help
    failed = 1,    ///< the display or a window the host draws into went away, or output failed
    badUsage = 2,  ///< bad arguments, or a module that cannot be loaded
};

/// A failure that ends the host: what() is the one line to show, and status the exit status.
class HostError : public std::runtime_error {
  public:
    HostError(ExitStatus status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    ExitStatus status() const { return status_; }

  private:
    ExitStatus status_;
};

}  // namespace kit
