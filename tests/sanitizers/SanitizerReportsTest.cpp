#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/Subprocess.h"

namespace kit::test {

using namespace std::chrono_literals;

// The sanitized build's programs end with status 86 and a report on the first fault, when the
// sanitizers' options reach them as they reach the programs that other tests start.
TEST(SanitizerReports, AFaultInAChildEndsItWithAReport) {
    const struct {
        const char* fault;
        const char* report;
    } cases[] = {
        {"leak", "ERROR: LeakSanitizer: detected memory leaks"},
        {"overflow", "ERROR: AddressSanitizer: heap-buffer-overflow"},
        {"undefined", "runtime error: signed integer overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Subprocess probe({SANITIZER_PROBE, c.fault});
        EXPECT_EQ(outcome(probe, 30s), "exit 86");
        EXPECT_NE(probe.standardError().find(c.report), std::string::npos) << probe.standardError();
    }
}

}  // namespace kit::test
