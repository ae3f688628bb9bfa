/*
 * Runs a session against a recording output and compares the complete log, one JSON line per pass.
 * The view caches its centre when it is initialised and when its frame size is set, and drawing
 * only reads that cache. The second pass can therefore mark 320,240 only if the resize went
 * through setFrameSize before drawing; a stale cache would still give 100,50.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "tools/saver-host/SaverSession.h"

namespace kit::test {

namespace {

// A saver that works out its geometry once per size, as a saver with costly layout would:
// it marks its centre, which it learns only from its initialiser and from setFrameSize.
class CentreMarking : public ScreenSaverView {
  public:
    bool initWithFrame(NSRect frame, bool isPreview) override {
        if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
        measure();
        return true;
    }
    void setFrameSize(NSSize size) override {
        // The base call comes first because measure() reads bounds(), which must already have the
        // new size.
        ScreenSaverView::setFrameSize(size);
        measure();
    }
    void drawRect(NSRect rect) override {
        ScreenSaverView::drawRect(rect);
        NSColor::cyanColor().set();
        NSBezierPath::fillRect(NSMakeRect(centre_.x, centre_.y, 1, 1));
    }

  private:
    void measure() { centre_ = {bounds().size.width / 2, bounds().size.height / 2}; }

    NSPoint centre_;
};

TEST(SaverSession, AResizeReachesTheSaversOwnGeometryBeforeTheWholeViewIsDrawnAgain) {
    std::ostringstream recording;
    PassOutput output({.record = &recording});
    {
        // The inner scope destroys the session before the recording is compared, while the output
        // and stream it uses still exist.
        SaverSession session(
            SaverViewPointer(
                NSView::make<CentreMarking>(NSMakeRect(0, 0, 200, 100), false).release()),
            output);
        static_cast<void>(session.begin(0));
        // The 5 is in nanoseconds, which the log shows in seconds as 5e-09.
        session.resize({640, 480}, 5);
    }
    EXPECT_EQ(recording.str(),
              R"({"pass":0,"time":0,"rect":[0,0,200,100],"ops":[["color",0,0,0,1],)"
              R"(["fillRect",0,0,200,100],["color",0,1,1,1],["fillRect",100,50,1,1]]})"
              "\n"
              R"({"pass":1,"time":5e-09,"rect":[0,0,640,480],"ops":[["color",0,0,0,1],)"
              R"(["fillRect",0,0,640,480],["color",0,1,1,1],["fillRect",320,240,1,1]]})"
              "\n");
}

}  // namespace

}  // namespace kit::test
