#include "Screen Savers/Quenridge/OnScreenObjectQEN.h"

#include <bit>
#include <cstdint>

#include "Screen Savers/Quenridge/NSScreenAdditions.h"
#include "platform/foundation/UnitRandom.h"

namespace {

constexpr float maxObjectSizeOnLargestScreen = 143.36736f;
constexpr float frameRate = 60;
constexpr float minimumSize = 2;
// 0.9 in single precision, the spread of a size before the tenth is added in double.
constexpr float sizeSpread = 0.89999998f;
constexpr double sizeBase = 0.1;
constexpr double colorSpread = 0.9;
constexpr double colorBase = 0.1;
constexpr const char* millidateFormat = "%Y-%1m-%1d %H:%M:%S.%F %z";

static_assert(std::bit_cast<std::uint32_t>(maxObjectSizeOnLargestScreen) == 0x430F5E0B);
static_assert(std::bit_cast<std::uint32_t>(sizeSpread) == 0x3F666666);
static_assert(std::bit_cast<std::uint64_t>(sizeBase) == 0x3FB999999999999A);
static_assert(std::bit_cast<std::uint64_t>(colorSpread) == 0x3FECCCCCCCCCCCCD);
static_assert(std::bit_cast<std::uint64_t>(colorBase) == 0x3FB999999999999A);

/// The size factor of a view: its longer side (the height when it is square) against the
/// largest screen's. With no screen that has an area, the view is taken as the largest
/// screen, so the factor is 1; that also covers a view without area, where W / W is 0 / 0.
float normalFactorOf(NSSize view, NSSize largestScreen) {
    if (largestScreen == NSSize{0, 0}) return 1;
    return view.width > view.height ? view.width / largestScreen.width
                                    : view.height / largestScreen.height;
}

/// A width or height: a tenth to all of m, the spread in single precision and the tenth
/// added in double, rounded to single at the end.
float randomSize(float m) {
    const float t = kit::unitRandomFraction() * sizeSpread;
    return static_cast<float>(static_cast<double>(m) * (static_cast<double>(t) + sizeBase));
}

/// A colour component from `base` to `base + spread`, in double, rounded to single.
float randomComponent(float fraction, double spread, double base) {
    return static_cast<float>(static_cast<double>(fraction) * spread + base);
}

/// Up to one and a half `extent`s a second either way, as a drift per frame.
float randomVelocity(float extent, float perSecond) {
    const float u = kit::unitRandomFraction();
    const float v = u + u - 1;
    return static_cast<float>(static_cast<double>(v) * 1.5 * static_cast<double>(extent) /
                              static_cast<double>(perSecond));
}

}  // namespace

bool OnScreenObjectQEN::initInFrame(NSRect frame) {
    rectOfEnclosingView_ = frame;
    maxObjectSize_ = maxObjectSizeOnLargestScreen;
    const float w = frame.size.width;
    const float h = frame.size.height;
    normalFactor_ = normalFactorOf(frame.size, MultipaneAdditions::largestScreenSize());

    const float m = maxObjectSize_ * normalFactor_;
    NSSize& size = enclosingRectOfObject_.size;
    size.width = randomSize(m);
    size.height = randomSize(m);
    // The position range uses the size before the minimum is applied below.
    enclosingRectOfObject_.origin.x = (w - size.width) * kit::unitRandomFraction();
    enclosingRectOfObject_.origin.y = (h - size.height) * kit::unitRandomFraction();

    // All four fractions are taken before any component is formed: alpha, blue, green, red.
    const float alphaFraction = kit::unitRandomFraction();
    const float blueFraction = kit::unitRandomFraction();
    const float greenFraction = kit::unitRandomFraction();
    const float redFraction = kit::unitRandomFraction();
    objectColor_ =
        NSColor::colorWithCalibratedRed(randomComponent(redFraction, colorSpread, colorBase),
                                        randomComponent(greenFraction, colorSpread, colorBase),
                                        randomComponent(blueFraction, colorSpread, colorBase),
                                        randomComponent(alphaFraction, 0.5, 0.5));

    framesPerSecond_ = frameRate;
    xVelocity_ = randomVelocity(rectOfEnclosingView_.size.width, framesPerSecond_);
    yVelocity_ = randomVelocity(rectOfEnclosingView_.size.height, framesPerSecond_);

    if (size.width < minimumSize) size.width = minimumSize;
    if (size.height < minimumSize) size.height = minimumSize;
    objectLifetimeRect_ = NSInsetRect(rectOfEnclosingView_, -size.width, -size.height);
    fillOrStroke_ = false;
    dateFormatter_ = NSDateFormatter::initWithDateFormat(millidateFormat, false);
    return true;
}

void OnScreenObjectQEN::draw() {}

void OnScreenObjectQEN::move() {
    enclosingRectOfObject_.origin.x = enclosingRectOfObject_.origin.x + xVelocity_;
    enclosingRectOfObject_.origin.y = enclosingRectOfObject_.origin.y + yVelocity_;
    if (!NSIntersectsRect(objectLifetimeRect_, enclosingRectOfObject_)) prepareToDie();
}

void OnScreenObjectQEN::updateRectOfEnclosingView(NSRect rect) {
    rectOfEnclosingView_ = rect;
    objectLifetimeRect_ = NSInsetRect(rectOfEnclosingView_, -enclosingRectOfObject_.size.width,
                                      -enclosingRectOfObject_.size.height);
}

bool OnScreenObjectQEN::readyToDie() const {
    return readyToDie_;
}

void OnScreenObjectQEN::prepareToDie() {
    readyToDie_ = true;
}

void OnScreenObjectQEN::die() {}
