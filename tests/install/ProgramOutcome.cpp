#include "tests/install/ProgramOutcome.h"

#include <gtest/gtest.h>

namespace kit::test {

ProgramOutcome runToEnd(const std::vector<std::string>& argv, const SubprocessOptions& options,
                        std::chrono::milliseconds timeout) {
    Subprocess child(argv, options);
    const std::optional<ExitStatus> status = child.waitFor(timeout);
    if (!status) ADD_FAILURE() << argv[0] << " did not end";
    return {status.value_or(ExitStatus::killedBy(0)), child.standardOutput(),
            child.standardError()};
}

}  // namespace kit::test
