#pragma once

#include <chrono>
#include <thread>

namespace kit::test {

/// Checks `condition` every `interval` until it holds or `timeout` has passed; returns
/// whether it held. For waiting on another process, never for measuring time.
template <class Condition>
bool eventually(std::chrono::milliseconds timeout, Condition&& condition,
                std::chrono::milliseconds interval = std::chrono::milliseconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace kit::test
