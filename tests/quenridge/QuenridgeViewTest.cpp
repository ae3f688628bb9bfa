#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "platform/appkit/NSScreen.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ReplacedOperatorNew.h"
#include "tests/quenridge/FractionSource.h"
#include "tests/support/DrawnOps.h"

namespace kit::test {

namespace {

using Log = std::vector<std::string>;

/// A view whose live list a test can fill with shapes of its own, and whose lists can be made
/// to run out of memory.
class TestView : public QuenridgeView {
  public:
    void plant(std::shared_ptr<BISPolygonQEN> shape) { objectArray_->push_back(std::move(shape)); }

    int failingList = 0;  ///< which list creation runs out of memory (1 or 2), 0 for none
    int listsMade = 0;

  protected:
    std::unique_ptr<ShapeList> newShapeList() override {
        if (++listsMade == failingList) failNextAllocation();
        return QuenridgeView::newShapeList();
    }
};

/// A shape that logs what the view does to it, and gets ready to die at its nth move.
class ProbeShape : public BISPolygonQEN {
  public:
    ProbeShape(std::string name, int diesAtMove, Log& log, const QuenridgeView& view)
        : name_(std::move(name)), diesAtMove_(diesAtMove), log_(log), view_(view) {}
    ~ProbeShape() override { log_.push_back("destroyed " + name_); }

    void move() override {
        log_.push_back("move " + name_);
        if (++moves_ == diesAtMove_) prepareToDie();
    }
    void die() override {
        const auto& live = view_.objectArray();
        const bool inLiveList = std::any_of(
            live.begin(), live.end(), [this](const auto& shape) { return shape.get() == this; });
        log_.push_back("die " + name_ + (inLiveList ? "" : " (not in the live list)"));
    }
    void draw() override { log_.push_back("draw " + name_); }

  private:
    std::string name_;
    int diesAtMove_;
    int moves_ = 0;
    Log& log_;
    const QuenridgeView& view_;
};

class QuenridgeViewTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(loop.scheduledCount(), 0u) << "a timer was left behind"; }

    std::unique_ptr<TestView> makeView(NSRect frame = NSMakeRect(0, 0, 640, 480)) {
        auto view = NSView::make<TestView>(frame, false);
        if (view) view->setDisplayRequestHandler([this] { log.push_back("redraw"); });
        return view;
    }
    /// Moves the loop's clock on by whole milliseconds.
    void advanceMilliseconds(int ms) { loop.advanceTo(loop.now() + Nanoseconds{ms} * 1'000'000); }

    ScopedOverride<NSScreen::Source> screens{std::vector<NSRect>{NSMakeRect(0, 0, 1280, 720)}};
    ScopedOverride<RandomSource> halves{[] { return 1L << 30; }};
    RunLoop& loop = RunLoop::current();
    Log log;
};

TEST_F(QuenridgeViewTest, StartsWithTwoEmptyListsNoTimerAndAFrameEverySixtiethOfASecond) {
    auto view = NSView::make<QuenridgeView>(NSMakeRect(0, 0, 320, 240), true);
    ASSERT_TRUE(view);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(view->animationTimeInterval()), 0x3F91111111111111u);
    EXPECT_TRUE(view->isPreview());
    EXPECT_TRUE(view->objectArray().empty());
    EXPECT_TRUE(view->killArray().empty());
    EXPECT_FALSE(view->spawnTimer().isValid());
    EXPECT_FALSE(view->needsDisplay());
}

TEST_F(QuenridgeViewTest, PrintsWhichListCouldNotBeMadeAndMakesNoView) {
    const struct {
        int failingList;
        int listsTried;
        std::string output;
    } cases[] = {
        {0, 2, ""},
        {1, 1, "QuenridgeView: objectArray not allocated\n"},
        {2, 2, "QuenridgeView:killArray  not allocated\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingList);
        testing::internal::CaptureStdout();
        std::unique_ptr<TestView> view(new TestView());
        view->failingList = c.failingList;
        const bool made = view->initWithFrame(NSMakeRect(0, 0, 640, 480), false);
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
        EXPECT_EQ(made, c.failingList == 0);
        EXPECT_EQ(view->listsMade, c.listsTried)
            << "the kill list is not tried after the live list";
    }
}

TEST_F(QuenridgeViewTest, AFrameThatIsNoRectangleMakesNoViewAndPrintsNothing) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(NSView::make<QuenridgeView>(NSMakeRect(0, 0, -1, 480), false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(QuenridgeViewTest, ATickOverNoShapesStillAsksForARedraw) {
    auto view = makeView();
    ASSERT_TRUE(view);
    view->animateOneFrame();
    EXPECT_EQ(log, Log{"redraw"});
    EXPECT_TRUE(view->needsDisplay());
}

TEST_F(QuenridgeViewTest, ATickCullsInLiveListOrderAndDestroysTheCulledBeforeItsRedraw) {
    auto view = makeView();
    ASSERT_TRUE(view);
    // Shape name and the move at which it gets ready to die (0: never).
    const std::vector<std::pair<std::string, int>> shapes = {
        {"a", 2}, {"b", 1}, {"c", 0}, {"d", 1}, {"e", 0}};
    for (const auto& [name, diesAt] : shapes) {
        view->plant(std::make_shared<ProbeShape>(name, diesAt, log, *view));
    }

    view->tick();
    EXPECT_EQ(log, (Log{"move a", "move b", "move c", "move d", "move e", "die b", "die d",
                        "destroyed b", "destroyed d", "redraw"}));
    EXPECT_TRUE(view->killArray().empty());
    ASSERT_EQ(view->objectArray().size(), 3u);

    log.clear();
    view->tick();
    EXPECT_EQ(log, (Log{"move a", "move c", "move e", "die a", "destroyed a", "redraw"}));

    log.clear();
    view->display(view->bounds());
    EXPECT_EQ(log, (Log{"draw c", "draw e"})) << "survivors keep their order";

    log.clear();
    view.reset();
    EXPECT_EQ(log, (Log{"destroyed c", "destroyed e"})) << "the live list goes with the view";
}

TEST_F(QuenridgeViewTest, SpawnAddsAShapeMadeOverTheCurrentBoundsAndAsksForARedraw) {
    auto view = makeView(NSMakeRect(30, 40, 640, 480));
    ASSERT_TRUE(view);
    {
        FractionSource source(std::vector<float>(13, 0.25f));
        view->spawn(NSTimer());
        EXPECT_EQ(source.taken(), 13u);
    }
    view->setFrameSize({800, 600});
    view->spawn(NSTimer());
    ASSERT_EQ(view->objectArray().size(), 2u);
    EXPECT_EQ(log, (Log{"redraw", "redraw"}));
    EXPECT_EQ(view->objectArray()[0]->rectOfEnclosingView(), NSMakeRect(0, 0, 640, 480))
        << "the first shape keeps the bounds it was made over";
    EXPECT_EQ(view->objectArray()[1]->rectOfEnclosingView(), NSMakeRect(0, 0, 800, 600));
    EXPECT_EQ(view->objectArray()[0].use_count(), 1) << "the live list is the only owner";
}

TEST_F(QuenridgeViewTest, DrawsTheBackgroundOfTheRectThenEveryShapeOldestFirst) {
    auto view = makeView();
    ASSERT_TRUE(view);
    const std::vector<float> sides = {0.05f, 0.35f, 0.95f};
    for (const float u : sides) {
        std::vector<float> fractions = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f,
                                        0.8f, 0.9f, 0.3f, u,    0.2f, 0.6f};
        FractionSource source(fractions);
        view->spawn(NSTimer());
    }
    const NSRect rect = NSMakeRect(10, 20, 5, 5);
    const std::vector<DrawingOperation> ops = drawnOps([&] { view->display(rect); });
    ASSERT_EQ(ops.size(), 2 + 2 * sides.size());
    EXPECT_EQ(ops[0].kind, DrawingOperation::Kind::color);
    EXPECT_EQ(ops[0].color, NSColor::blackColor());
    EXPECT_EQ(ops[1].kind, DrawingOperation::Kind::fillRect);
    EXPECT_EQ(ops[1].rect, rect);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<DrawingOperation> own = drawnOps([&] { view->objectArray()[i]->draw(); });
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(ops[2 + 2 * i].color, own[0].color);
        EXPECT_EQ(ops[3 + 2 * i].kind, DrawingOperation::Kind::stroke);
        EXPECT_EQ(ops[3 + 2 * i].path, own[1].path) << "whole, although outside the rect";
    }
    EXPECT_EQ(view->objectArray()[0]->n(), 3);
    EXPECT_EQ(view->objectArray()[2]->n(), 12);
}

TEST_F(QuenridgeViewTest, SpawnsEveryTenthOfASecondWhileAnimatingAndKeepsTheShapesWhenStopped) {
    auto view = makeView();
    ASSERT_TRUE(view);
    view->startAnimation();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_TRUE(view->spawnTimer().isValid());
    EXPECT_EQ(view->spawnTimer().timeInterval(), 0.1);
    EXPECT_FALSE(view->spawnTimer().userInfo().has_value());
    advanceMilliseconds(99);
    EXPECT_TRUE(view->objectArray().empty());
    advanceMilliseconds(251);
    EXPECT_EQ(view->objectArray().size(), 3u);

    view->stopAnimation();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(view->spawnTimer().isValid());
    const std::vector<DrawingOperation> stopped = drawnOps([&] { view->display(view->bounds()); });
    advanceMilliseconds(1000);
    EXPECT_EQ(view->objectArray().size(), 3u) << "spawned after the stop";
    EXPECT_EQ(drawnOps([&] { view->display(view->bounds()); }).size(), stopped.size());

    view->startAnimation();
    advanceMilliseconds(100);
    EXPECT_EQ(view->objectArray().size(), 4u) << "a new start carries on with the shapes";
    view->stopAnimation();
}

TEST_F(QuenridgeViewTest, ASecondStartReplacesTheRunningTimerAndExtraStopsAreHarmless) {
    auto view = makeView();
    ASSERT_TRUE(view);
    view->stopAnimation();  // before any start: nothing to invalidate
    view->startAnimation();
    const NSTimer first = view->spawnTimer();
    advanceMilliseconds(50);
    view->startAnimation();
    EXPECT_FALSE(first.isValid());
    EXPECT_EQ(loop.scheduledCount(), 1u);
    advanceMilliseconds(100);
    EXPECT_EQ(view->objectArray().size(), 1u) << "only one timer spawns";
    view->stopAnimation();
    view->stopAnimation();
    EXPECT_EQ(loop.scheduledCount(), 0u);
}

TEST_F(QuenridgeViewTest, TeardownWhileTheTimerRunsLeavesNoTimerBehind) {
    auto view = makeView();
    ASSERT_TRUE(view);
    view->startAnimation();
    const NSTimer timer = view->spawnTimer();
    view.reset();
    EXPECT_FALSE(timer.isValid());
    EXPECT_EQ(loop.scheduledCount(), 0u);
    advanceMilliseconds(500);  // nothing may call the destroyed view
}

}  // namespace

}  // namespace kit::test
