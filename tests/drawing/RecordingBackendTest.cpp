#include <gtest/gtest.h>

#include <sstream>

#include "drawing/GraphicsContext.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "drawing/RecordingBackend.h"

namespace kit::test {

namespace {

TEST(RecordingBackend, WritesOneLinePerPassWithEveryOperationInOrder) {
    std::ostringstream out;
    RecordingBackend recorder(out);

    recorder.beginPass(0, NSMakeRect(0, 0, 1280, 720));
    {
        GraphicsContext context(recorder);
        NSColor::blackColor().set();
        NSBezierPath::fillRect(NSMakeRect(0, 0, 1280, 720));
        NSColor::colorWithCalibratedRed(0.1f, 0.25f, 1, 0.5f).set();
        NSBezierPath path = NSBezierPath::bezierPath();
        path.moveToPoint({100, 100});
        path.lineToPoint({100.00001f, 200});
        path.closePath();
        path.stroke();
        path.fill();
    }
    recorder.endPass();
    recorder.beginPass(0.1, NSMakeRect(10, 20, 30, 40));
    recorder.endPass();

    EXPECT_EQ(out.str(),
              "{\"pass\":0,\"time\":0,\"rect\":[0,0,1280,720],\"ops\":["
              "[\"color\",0,0,0,1],[\"fillRect\",0,0,1280,720],[\"color\",0.1,0.25,1,0.5],"
              "[\"stroke\",[[\"M\",100,100],[\"L\",100.00001,200],[\"Z\"]]],"
              "[\"fill\",[[\"M\",100,100],[\"L\",100.00001,200],[\"Z\"]]]]}\n"
              "{\"pass\":1,\"time\":0.1,\"rect\":[10,20,30,40],\"ops\":[]}\n");
    EXPECT_EQ(recorder.passCount(), 2u);
}

TEST(GraphicsContext, NestedPassesRestoreTheOuterOne) {
    std::ostringstream outerOut, innerOut;
    RecordingBackend outer(outerOut), inner(innerOut);
    GraphicsContext outerContext(outer);
    NSColor::cyanColor().set();
    {
        GraphicsContext innerContext(inner);
        EXPECT_EQ(GraphicsContext::current(), &innerContext);
        EXPECT_EQ(innerContext.color(), NSColor::blackColor()) << "a pass starts opaque black";
    }
    EXPECT_EQ(GraphicsContext::current(), &outerContext);
    EXPECT_EQ(outerContext.color(), NSColor::cyanColor());
}

}  // namespace

}  // namespace kit::test
