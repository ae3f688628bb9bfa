// One trap for X errors serves the X renderer, the saver host and the tests, each with a
// connection of its own in one process: each connection's errors must reach its own trap,
// others' the handler that was there before, and that handler must be back at the end.

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None) would otherwise replace.
#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "drawing/x11/XDisplayOpening.h"
#include "drawing/x11/XErrorTrap.h"
#include "tests/support/XvfbServer.h"

namespace kit::test {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

// The handler in place before any trap: counts what reaches it.
int reachedBefore = 0;
int countError(Display*, XErrorEvent*) {
    ++reachedBefore;
    return 0;
}

// Asks to map a window that does not exist, and waits for the server's answer: BadWindow.
constexpr XID noWindow = 0x1fffff;
void failOn(Display* display) {
    XMapWindow(display, noWindow);
    XSync(display, False);
}

// Traps for two connections, made a then b, gone in either order.
struct Order {
    const char* name;
    bool firstMadeGoesFirst;
};

void PrintTo(const Order& order, std::ostream* out) {
    *out << order.name;
}

class XErrorTrapOrder : public testing::TestWithParam<Order> {};

TEST_P(XErrorTrapOrder, KeepsEachConnectionsErrorsAndRestoresTheHandlerItFound) {
    const XvfbServer server;
    const Connection a(openXDisplay(server.displayName().c_str()));
    const Connection b(openXDisplay(server.displayName().c_str()));
    const Connection other(openXDisplay(server.displayName().c_str()));
    ASSERT_TRUE(a && b && other);
    reachedBefore = 0;
    const XErrorHandler found = XSetErrorHandler(countError);

    std::optional<XErrorTrap> first(std::in_place, a.get());
    std::optional<XErrorTrap> second(std::in_place, b.get());
    failOn(a.get());
    EXPECT_TRUE(first->failed());
    EXPECT_FALSE(second->failed());
    const XErrorTrap::Error error = first->take();
    EXPECT_EQ(error.code, BadWindow);
    EXPECT_EQ(error.resource, noWindow);
    EXPECT_FALSE(first->failed()) << "take() forgets the error";
    failOn(other.get());
    EXPECT_EQ(reachedBefore, 1) << "another connection's error goes to the handler before";

    if (GetParam().firstMadeGoesFirst) {
        first.reset();
        failOn(b.get());
        EXPECT_TRUE(second->failed()) << "the trap left keeps its errors";
        failOn(a.get());
        EXPECT_EQ(reachedBefore, 2);
        second.reset();
    } else {
        second.reset();
        failOn(a.get());
        EXPECT_TRUE(first->failed());
        first.reset();
    }
    EXPECT_EQ(XSetErrorHandler(found), countError);
}

INSTANTIATE_TEST_SUITE_P(Orders, XErrorTrapOrder,
                         testing::Values(Order{"first_made_goes_first", true},
                                         Order{"last_made_goes_first", false}),
                         [](const testing::TestParamInfo<Order>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

}  // namespace kit::test
