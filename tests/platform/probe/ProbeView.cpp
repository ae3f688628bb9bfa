#include "tests/platform/probe/ProbeView.h"

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "platform/appkit/NSScreen.h"
#include "platform/foundation/RunLoop.h"

namespace {
std::string numbers(const NSRect& r) {
    return std::to_string(static_cast<int>(r.origin.x)) + "," +
           std::to_string(static_cast<int>(r.origin.y)) + "," +
           std::to_string(static_cast<int>(r.size.width)) + "," +
           std::to_string(static_cast<int>(r.size.height));
}
}  // namespace

ProbeView::~ProbeView() {
    note("teardown");
}

bool ProbeView::initWithFrame(NSRect frame, bool isPreview) {
    if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
    setAnimationTimeInterval(1.0 / 60);
    return true;
}

std::string ProbeView::surroundings() const {
    std::string text = "frame " + numbers(frame()) + (isPreview() ? " preview" : "") + " screens";
    for (const NSScreen& screen : NSScreen::screens()) text += " " + numbers(screen.frame());
    return text;
}

void ProbeView::note(const std::string& call) const {
    if (log) log->push_back(call + "@" + std::to_string(kit::RunLoop::current().now()));
}

void ProbeView::startAnimation() {
    note("start");
    timers_.clear();
    for (std::size_t i = 0; i < timerIntervals.size(); ++i) {
        timers_.push_back(NSTimer::scheduledTimerWithTimeInterval(timerIntervals[i], *this,
                                                                  &ProbeView::timerFired, i, true));
    }
    ScreenSaverView::startAnimation();
}

void ProbeView::stopAnimation() {
    note("stop");
    for (const NSTimer& timer : timers_) timer.invalidate();
    ScreenSaverView::stopAnimation();
}

void ProbeView::timerFired(const NSTimer& timer) {
    note("timer" + std::to_string(std::any_cast<std::size_t>(timer.userInfo())));
    ++firings_;
    setNeedsDisplay(true);
}

void ProbeView::animateOneFrame() {
    ++frames_;
    note("frame" + std::to_string(frames_));
    if (redrawEvery > 0 && frames_ % redrawEvery == 0) setNeedsDisplay(true);
}

void ProbeView::drawRect(NSRect rect) {
    note("draw");
    ScreenSaverView::drawRect(rect);
    NSColor::cyanColor().set();
    NSBezierPath::fillRect(
        NSMakeRect(static_cast<float>(frames_), static_cast<float>(firings_), 1, 1));
}
