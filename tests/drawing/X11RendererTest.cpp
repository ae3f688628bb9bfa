#include <gtest/gtest.h>

#include <string>

#include "drawing/RendererFactory.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScopedEnvironment.h"

namespace kit::test {

namespace {

TEST(X11Renderer, IsUnavailableWithoutADisplayAndSaysWhy) {
    struct Case {
        const char* display;
        std::string reason;
    };
    const std::string unset = "the x11 renderer needs an X display, and DISPLAY is not set";
    const Case cases[] = {
        {nullptr, unset},
        {"", unset},
        // No server listens there: the socket is not even made.
        {":65000", "the x11 renderer cannot open X display \":65000\""},
    };
    for (const Case& c : cases) {
        const ScopedEnvironmentVariable display("DISPLAY", c.display);
        EXPECT_EQ(errorMessage(RendererFactory::make("x11")), c.reason)
            << "DISPLAY " << (c.display ? c.display : "unset");
    }
}

}  // namespace

}  // namespace kit::test
