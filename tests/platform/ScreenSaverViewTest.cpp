#include <gtest/gtest.h>

#include "platform/screensaver/ScreenSaverView.h"
#include "tests/support/RecordedPass.h"

namespace kit::test {

namespace {

TEST(ScreenSaverView, PaintsTheRectToRedrawOpaqueBlack) {
    auto view = NSView::make<ScreenSaverView>(NSMakeRect(0, 0, 640, 480), true);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isPreview());
    EXPECT_EQ(view->animationTimeInterval(), 1.0 / 30);

    EXPECT_EQ(recordedPass(*view, NSMakeRect(5, 6, 7, 8)),
              "{\"pass\":0,\"time\":0,\"rect\":[5,6,7,8],\"ops\":[[\"color\",0,0,0,1],"
              "[\"fillRect\",5,6,7,8]]}\n");
}

TEST(ScreenSaverView, FollowsResizesAndRefusesFramesThatAreNoRectangles) {
    auto view = NSView::make<ScreenSaverView>(NSMakeRect(0, 0, 640, 480), false);
    ASSERT_TRUE(view);
    view->setFrameSize({1920, 1080});
    EXPECT_EQ(view->bounds(), NSMakeRect(0, 0, 1920, 1080));
    EXPECT_FALSE(NSView::make<ScreenSaverView>(NSMakeRect(0, 0, -1, 480), false));
}

// A saver that keeps its own initialisation's mark, to see which initialiser ran.
class MarkingView : public ScreenSaverView {
  public:
    bool initWithFrame(NSRect frame, bool isPreview) override {
        if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
        setAnimationTimeInterval(0.25);
        return true;
    }
};

TEST(ScreenSaverView, TheOneArgumentInitialiserRunsTheSaversOwnAsNoPreview) {
    MarkingView view;
    ScreenSaverView& base = view;
    ASSERT_TRUE(base.initWithFrame(NSMakeRect(0, 0, 64, 48)));
    EXPECT_EQ(view.animationTimeInterval(), 0.25);
    EXPECT_FALSE(view.isPreview());
    EXPECT_EQ(view.bounds(), NSMakeRect(0, 0, 64, 48));
}

}  // namespace

}  // namespace kit::test
