#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "base/Result.h"

namespace kit {

/// Exit statuses of the saver host.
enum class ExitStatus : int {
    stopped = 0,   ///< a normal stop, by a limit, a key, closing the window or a signal; or --help
    failed = 1,    ///< the display or a window the host draws into went away, or output failed
    badUsage = 2,  ///< bad arguments, or a module that cannot be loaded
};

/// A failure that ends the host: what() is the one line to show, and status the exit status.
/// The host throws it only to end: main is the one place that catches it, and the unwinding
/// on the way stops the saver and lets go of the display in order.
class HostError : public std::runtime_error {
  public:
    HostError(ExitStatus status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    ExitStatus status() const { return status_; }

  private:
    ExitStatus status_;
};

/// The result's value; its error ends the host with `status`, its message the line shown.
template <class T>
T valueOrExit(Result<T> result, ExitStatus status) {
    if (!result) throw HostError(status, result.error().message);
    return std::move(result).value();
}

}  // namespace kit
