#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Lumivex/LumivexView.h"
#include "drawing/RecordingBackend.h"
#include "polygons/ReferencePolygon.h"
#include "tests/support/RecordedPass.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

class LumivexViewTest : public ::testing::Test {
  protected:
    ScratchDirectory dir;
    ScopedCurrentDirectory here{dir.path()};
};

TEST_F(LumivexViewTest, DrawRectFillsOnlyTheRectThenStrokesTheWholePolygon) {
    auto view = NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(view);
    const std::string pass = recordedPass(*view, NSMakeRect(10, 20, 30, 40));

    std::ostringstream expected;
    RecordingBackend reference(expected);
    reference.beginPass(0, NSMakeRect(10, 20, 30, 40));
    reference.colorSet(NSColor::blackColor());
    reference.fillRect(NSMakeRect(10, 20, 30, 40), NSColor::blackColor());
    reference.colorSet(NSColor::cyanColor());
    reference.stroke(reference_polygon::path(), NSColor::cyanColor());
    reference.endPass();
    EXPECT_EQ(pass, expected.str());
    EXPECT_NE(pass.find("[\"color\",0,1,1,1],[\"stroke\",[[\"M\",127.76142,227.95653]"),
              std::string::npos);
}

// Records the order in which the initialiser reaches the formatter and the polygon.
class ObservedView : public LumivexView {
  public:
    bool formatterExistedWhenPolygonWasBuilt = false;
    int polygonsBuilt = 0;
    NSBezierPath calculatePolygon() override {
        formatterExistedWhenPolygonWasBuilt = millidateFormatter() != nullptr;
        ++polygonsBuilt;
        return LumivexView::calculatePolygon();
    }
};

TEST_F(LumivexViewTest, BuildsTheFormatterBeforeThePolygonAndThePolygonOnce) {
    auto view = NSView::make<ObservedView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->formatterExistedWhenPolygonWasBuilt);
    EXPECT_EQ(view->polygonsBuilt, 1);
    EXPECT_EQ(view->millidateFormatter()->dateFormat(), "%Y-%1m-%1d %H:%M:%S.%F %z");

    for (int pass = 0; pass < 3; ++pass) recordedPass(*view, view->bounds());
    EXPECT_EQ(view->polygonsBuilt, 1) << "drawing must not rebuild the polygon";
}

TEST_F(LumivexViewTest, AFailingBaseInitialiserWritesNoLog) {
    const NSRect invalidFrames[] = {NSMakeRect(0, 0, -1, 400), NSMakeRect(0, 0, 400, NAN),
                                    NSMakeRect(INFINITY, 0, 400, 400)};
    for (const NSRect& frame : invalidFrames) {
        EXPECT_FALSE(NSView::make<LumivexView>(frame));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Lumivex.txt"));
}

}  // namespace

}  // namespace kit::test
