/*
 * Builds all the geometry in initWithFrame from the initial bounds, so that a frame only has to
 * select from it. animateOneFrame advances frames_ and marks the whole view for display; drawRect
 * derives both the squares' shift and the stars' place from that counter without changing it.
 * Drawing the same frame twice therefore gives the same picture.
 */
#include "tests/saver-host/ScatteredDamageView.h"

#include <algorithm>
#include <cmath>

#include "drawing/NSColor.h"
#include "platform/appkit/NSScreen.h"

namespace {

// Squares far enough apart that the damage keeps them apart: more of them than a host merges
// pair by pair.
constexpr float squareSpacing = 96, squareSize = 8;
// The shift is at most 15, so a square of 8 stays within 23 of its grid point, well short of the
// next one at 96.
constexpr long squareSteps = 16;
constexpr int stars = 4, starPlaces = 8, starPoints = 5;
constexpr float starRadius = 40, starStep = 6;

NSBezierPath starAt(NSPoint centre) {
    NSBezierPath path = NSBezierPath::bezierPath();
    for (int corner = 0; corner < 2 * starPoints; ++corner) {
        // Ten corners lie 36 degrees apart, alternating between radius 40 and 16. Sine for x and
        // cosine for y put the first at centre.y + 40.
        const double angle = M_PI * corner / starPoints;
        const float radius = corner % 2 == 0 ? starRadius : starRadius * 0.4f;
        const NSPoint vertex{centre.x + radius * static_cast<float>(std::sin(angle)),
                             centre.y + radius * static_cast<float>(std::cos(angle))};
        if (corner == 0) {
            path.moveToPoint(vertex);
        } else {
            path.lineToPoint(vertex);
        }
    }
    path.closePath();
    return path;
}

}  // namespace

bool ScatteredDamageView::initWithFrame(NSRect frame, bool isPreview) {
    if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
    setAnimationTimeInterval(1.0 / 60);
    const NSSize size = bounds().size;
    // Starting half a spacing in, a width of 200 gives columns at 48 and 144.
    for (float y = squareSpacing / 2; y < size.height; y += squareSpacing) {
        for (float x = squareSpacing / 2; x < size.width; x += squareSpacing) {
            squares_.push_back({x, y});
        }
    }
    for (int star = 0; star < stars; ++star) {
        // Dividing by stars + 1 leaves a gap at both sides: a width of 500 gives 100, 200, 300 and
        // 400.
        const NSPoint start{size.width * (star + 1) / (stars + 1), size.height / 3};
        for (int place = 0; place < starPlaces; ++place) {
            stars_.push_back(starAt({start.x + starStep * place, start.y}));
        }
    }
    return true;
}

void ScatteredDamageView::animateOneFrame() {
    ++frames_;
    // Cleared first so that the maximum covers only the screens listed in this frame.
    largestScreenArea_ = 0;
    for (const NSScreen& screen : NSScreen::screens()) {
        const NSSize size = screen.frame().size;
        largestScreenArea_ = std::max(largestScreenArea_, size.width * size.height);
    }
    setNeedsDisplay(true);
    // The callback is optional, and calling an empty std::function would throw.
    if (frameRan) frameRan(frames_);
}

void ScatteredDamageView::drawRect(NSRect rect) {
    ScreenSaverView::drawRect(rect);
    const auto shift = static_cast<float>(frames_ % squareSteps);
    NSColor::colorWithCalibratedRed(0.9f, 0.6f, 0.2f, 1).set();
    for (const NSPoint& square : squares_) {
        NSBezierPath::fillRect(NSMakeRect(square.x + shift, square.y, squareSize, squareSize));
    }
    NSColor::colorWithCalibratedRed(0.3f, 0.7f, 1, 0.8f).set();
    const auto place = static_cast<std::size_t>(frames_ % starPlaces);
    // Paths are stored star by star, so star 2 at place 3 is index 2 * 8 + 3 = 19.
    for (std::size_t star = 0; star < stars; ++star) stars_[star * starPlaces + place].stroke();
}
