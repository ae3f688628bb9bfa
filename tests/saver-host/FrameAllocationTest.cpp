#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/appkit/NSScreen.h"
#include "tests/support/ReplacedOperatorNew.h"
#include "tests/saver-host/ScatteredDamageView.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/XvfbServer.h"
#include "tools/saver-host/HeadlessRun.h"
#include "tools/saver-host/PassOutput.h"
#include "tools/saver-host/SignalWatch.h"
#include "tools/saver-host/x11/RandrScreenCache.h"
#include "tools/saver-host/x11/RealTimeRun.h"
#include "tools/saver-host/x11/XConnection.h"
#include "tools/saver-host/x11/XTarget.h"

namespace kit::test {

namespace {

// A screen saver runs for hours: once its frames have settled, the host's frame allocates
// nothing, however many places the damage lies in, and with the frame rate shown. Counted is
// operator new, which all of the kit's own allocations go through; Cairo, pixman and Xlib
// allocate with malloc, which the count leaves out as theirs.
class FrameAllocations : public testing::Test {
  protected:
    // At the view's 60 frames a second: settled once every list a frame fills has grown to
    // its size, the shown rate's first (after a second) included; then the rate is measured
    // and shown anew three times. (In a monospace font any rate of two digits, as 60.0 fps,
    // takes a box as wide, so the pixels kept from under it need no more memory either.)
    static constexpr long settled = 90, last = 300;
    static constexpr NSSize size{1920, 1080};

    /// The view for `frame`, noting the count of allocations when the frames have settled and
    /// at the last one.
    SaverViewPointer makeView(NSRect frame) {
        auto view = NSView::make<ScatteredDamageView>(frame, false);
        if (!view) return nullptr;
        view->frameRan = [this](long frame) {
            if (frame == settled) atSettled_ = allocationCount();
            if (frame == last) atLast_ = allocationCount();
        };
        return SaverViewPointer(view.release());
    }

    /// What was allocated from the settled frame to the last.
    std::optional<std::uint64_t> allocationsOnceSettled() const {
        if (!atSettled_ || !atLast_) return std::nullopt;
        return *atLast_ - *atSettled_;
    }

  private:
    std::optional<std::uint64_t> atSettled_;
    std::optional<std::uint64_t> atLast_;
};

TEST_F(FrameAllocations, NoneHeadlessWithEveryPassRecordedAndPainted) {
    std::ofstream recording("/dev/null");
    PassOutput output({.record = &recording, .paint = true});
    HeadlessSettings settings;
    settings.size = size;
    settings.frames = last;
    runHeadless([this](NSRect frame, bool) { return makeView(frame); }, settings, output,
                [] { return false; });
    EXPECT_EQ(allocationsOnceSettled(), 0u)
        << "operator new calls in frames " << settled << " to " << last;
}

TEST_F(FrameAllocations, NoneOnADisplayWithTheFrameRateShown) {
    const XvfbServer server(static_cast<int>(size.width), static_cast<int>(size.height));
    const ScopedEnvironmentVariable display("DISPLAY", server.displayName().c_str());
    XConnection x;
    RandrScreenCache screenCache(x.display());
    const ScopedOverride<NSScreen::Source> screens(
        [&screenCache]() -> const std::vector<NSScreen>& { return screenCache.screens(); });
    const std::unique_ptr<XTarget> root = XTarget::rootWindow(x);
    const SignalWatch signals;
    PassOutput output({.paint = true});
    RealTimeSettings settings;
    settings.frames = last;
    settings.fps = true;
    runRealTime(x, *root, screenCache, makeView({{0, 0}, root->size()}), settings, output, signals);
    EXPECT_EQ(allocationsOnceSettled(), 0u)
        << "operator new calls in frames " << settled << " to " << last;
}

}  // namespace

}  // namespace kit::test
