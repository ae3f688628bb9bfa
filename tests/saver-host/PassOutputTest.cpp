/*
 * Runs small views through PassOutput and compares its two products, the recorded operations and
 * the painted picture, with exact values. Each run follows one order: construct with options,
 * resize() to the view's bounds, runPass() with a time and a rectangle, then finish(). Files are
 * read back, or a write error expected, only at that last step.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "platform/screensaver/ScreenSaverView.h"
#include "tests/support/RgbImage.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/PassOutput.h"

namespace kit::test {

namespace {

TEST(PngWriter, NumbersEveryPercentDAndTakesNoOtherPercentSequence) {
    EXPECT_EQ(PngWriter::numberedName("pass-%d.png", 7), "pass-7.png");
    EXPECT_EQ(PngWriter::numberedName("%d/%d.png", 12), "12/12.png");
    // Only "%d" is replaced; other sequences come out unchanged, so the name is not treated as a
    // printf format.
    EXPECT_EQ(PngWriter::numberedName("%s%n%x-%d.png", 0), "%s%n%x-0.png");
}

// A view whose drawing reaches outside the rectangle it is asked to draw.
class Overdrawing : public ScreenSaverView {
  public:
    // The base class fills just the given rectangle in black, then the cyan fill covers the whole
    // bounds. Any cyan outside the pass rectangle would therefore show that the output had failed
    // to clip.
    void drawRect(NSRect rect) override {
        ScreenSaverView::drawRect(rect);
        NSColor::cyanColor().set();
        NSBezierPath::fillRect(bounds());
    }
};

TEST(PassOutput, PaintsOnlyThePassRectangleAndWritesEachNumberedPass) {
    const ScratchDirectory scratch;
    std::ostringstream recording;
    PassOutput output(
        {.record = &recording, .paint = true, .png = (scratch / "pass%d.png").string()});
    auto view = NSView::make<Overdrawing>(NSMakeRect(0, 0, 40, 30), false);
    ASSERT_TRUE(view);
    output.resize(view->bounds().size);
    // Times are in nanoseconds: the next pass's 1'500'000'000 is recorded as 1.5 seconds.
    output.runPass(*view, 0, NSMakeRect(0, 0, 10, 10));                // lower left, y up
    output.runPass(*view, 1'500'000'000, NSMakeRect(30, 20, 10, 10));  // upper right
    output.finish();

    const auto first = RgbImage::loadPng(scratch / "pass0.png");
    const auto second = RgbImage::loadPng(scratch / "pass1.png");
    ASSERT_TRUE(first && second);
    const auto cyan = [](Rgb p) { return p == Rgb{0, 255, 255}; };
    // PNG rows count from the top, so the square at y 0 in a view 30 high starts at row 30 - 0 -
    // 10 = 20.
    EXPECT_EQ(first->boundingBox(cyan), (PixelBox{0, 20, 10, 10}));
    // Two squares of 10 x 10 that do not overlap give 200 pixels; a picture cleared between passes
    // would hold 100.
    EXPECT_EQ(second->count(cyan), 200) << "the first pass's square stays";
    EXPECT_EQ(second->boundingBox(cyan), (PixelBox{0, 0, 40, 30}));
    // The recording keeps the cyan fill at its full 40 x 30, since clipping affects the picture
    // alone. Comparing through to the end of the string also shows that nothing follows the second
    // pass.
    EXPECT_EQ(recording.str().substr(recording.str().find("{\"pass\":1")),
              "{\"pass\":1,\"time\":1.5,\"rect\":[30,20,10,10],\"ops\":[[\"color\",0,0,0,1],"
              "[\"fillRect\",30,20,10,10],[\"color\",0,1,1,1],[\"fillRect\",0,0,40,30]]}\n");
}

TEST(PassOutput, APngOfPassesThatAreNotPaintedIsACallersMistake) {
    // The constructor itself throws, before any pass runs.
    EXPECT_THROW(PassOutput({.png = "last.png"}), std::invalid_argument);
}

TEST(PassOutput, APngThatCannotBeWrittenIsAFailure) {
    // Construction and the pass stay outside the try block, so the missing folder must surface as
    // a HostError from finish().
    PassOutput output({.paint = true, .png = "/nonexistent-folder/last.png"});
    auto view = NSView::make<ScreenSaverView>(NSMakeRect(0, 0, 4, 4), false);
    ASSERT_TRUE(view);
    output.resize(view->bounds().size);
    output.runPass(*view, 0, view->bounds());
    try {
        output.finish();
        FAIL() << "no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.status(), ExitStatus::failed);
        EXPECT_EQ(std::string(error.what()),
                  "/nonexistent-folder/last.png: cannot write: No such file or directory");
    }
}

}  // namespace

}  // namespace kit::test
