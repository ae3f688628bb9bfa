#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "Screen Savers/Mirvane/MirvaneView.h"
#include "tests/support/RecordedPass.h"

namespace kit::test {

namespace {

/// The ops of one drawing pass of `rect`, as the recording writes them.
std::string recordedOps(MirvaneView& view, NSRect rect) {
    const std::string line = recordedPass(view, rect);
    const std::size_t start = line.find("\"ops\":");
    return line.substr(start, line.size() - start - 2);
}

const std::string square =
    R"(["stroke",[["M",100,100],["L",100,200],["L",200,200],["L",200,100],["Z"]]])";

struct Case {
    NSRect frame;
    bool isPreview;
    NSRect rect;
    std::string background;
};

TEST(MirvaneView, PaintsTheBaseBackgroundOfTheRectThenStrokesTheWholeSquareInCyan) {
    // The square stays where it is, whatever the view's size or the rectangle to redraw.
    const std::vector<Case> cases = {
        {NSMakeRect(0, 0, 1280, 720), false, NSMakeRect(0, 0, 1280, 720), "0,0,1280,720"},
        {NSMakeRect(0, 0, 1920, 1080), false, NSMakeRect(150, 10, 30, 40), "150,10,30,40"},
        {NSMakeRect(0, 0, 160, 120), true, NSMakeRect(0, 0, 160, 120), "0,0,160,120"},
        {NSMakeRect(40, 30, 160, 120), true, NSMakeRect(0, 60, 80, 60), "0,60,80,60"},
    };
    for (const Case& c : cases) {
        auto view = NSView::make<MirvaneView>(c.frame, c.isPreview);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->isPreview(), c.isPreview);
        EXPECT_EQ(recordedOps(*view, c.rect), R"("ops":[["color",0,0,0,1],["fillRect",)" +
                                                  c.background + R"(],["color",0,1,1,1],)" +
                                                  square + "]")
            << "rect " << c.background;
    }
}

TEST(MirvaneView, AnimatesAtOneThirtiethOfASecondAndRefusesAFrameTheBaseRefuses) {
    auto view = NSView::make<MirvaneView>(NSMakeRect(0, 0, 640, 480), false);
    ASSERT_TRUE(view);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(view->animationTimeInterval()), 0x3FA1111111111111u);
    EXPECT_FALSE(NSView::make<MirvaneView>(NSMakeRect(0, 0, -640, 480), false));
}

TEST(MirvaneView, AnimationFramesAskForNoRedraw) {
    auto view = NSView::make<MirvaneView>(NSMakeRect(0, 0, 640, 480), false);
    ASSERT_TRUE(view);
    int requests = 0;
    view->setDisplayRequestHandler([&] { ++requests; });
    view->startAnimation();
    for (int i = 0; i < 1000; ++i) view->animateOneFrame();
    view->stopAnimation();
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(view->needsDisplay());
}

TEST(MirvaneView, StartingAndStoppingInAnyOrderChangeNothingDrawn) {
    const NSRect rect = NSMakeRect(0, 0, 640, 480);
    auto untouched = NSView::make<MirvaneView>(rect, false);
    ASSERT_TRUE(untouched);
    const std::string expected = recordedOps(*untouched, rect);

    const std::vector<std::string> sequences = {"s", "st", "t", "tt", "sst", "stst", "tsts"};
    for (const std::string& sequence : sequences) {
        auto view = NSView::make<MirvaneView>(rect, false);
        ASSERT_TRUE(view);
        for (const char call : sequence) {
            if (call == 's') view->startAnimation();
            if (call == 't') view->stopAnimation();
            view->animateOneFrame();
        }
        EXPECT_EQ(recordedOps(*view, rect), expected) << "after " << sequence;
        EXPECT_EQ(recordedOps(*view, rect), expected) << "drawn twice after " << sequence;
    }
}

}  // namespace

}  // namespace kit::test
