#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"

namespace kit::test {

/// How a program that was run to its end ended, and what it wrote.
struct ProgramOutcome {
    ExitStatus status;
    std::string output, error;
};

/// Options that leave a program no display to find, X or Wayland, whatever the session the
/// tests run in has.
inline SubprocessOptions withoutDisplay() {
    return {{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, {}, {}};
}

/// Runs argv to its end; a program still running after `timeout` is a test failure, killed
/// and reported as killed by signal 0.
ProgramOutcome runToEnd(const std::vector<std::string>& argv, const SubprocessOptions& options = {},
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace kit::test
