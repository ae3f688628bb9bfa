#include "Lumivex/LumivexView.h"

#include "platform/foundation/FileReplacement.h"
#include "polygons/ReferencePolygon.h"

namespace {
constexpr const char* millidateFormat = "%Y-%1m-%1d %H:%M:%S.%F %z";
constexpr const char* pathLogName = "Lumivex.txt";
}  // namespace

bool LumivexView::initWithFrame(NSRect frame) {
    if (!NSView::initWithFrame(frame)) return false;
    eraseColor_ = NSColor::blackColor();
    polygonColor_ = NSColor::cyanColor();
    millidateFormatter_ = NSDateFormatter::initWithDateFormat(millidateFormat, false);
    polygon_ = calculatePolygon();
    return true;
}

void LumivexView::drawRect(NSRect rect) {
    eraseColor_.set();
    NSBezierPath::fillRect(rect);
    polygonColor_.set();
    polygon_.stroke();
}

void LumivexView::outputObject(ObjectRef object, const std::string& toFile,
                               const std::string& withFormat,
                               const std::optional<std::string>& andTag) {
    std::string bytes;
    if (andTag) bytes = stringWithFormat("%@\n", *andTag);
    bytes += stringWithFormat(withFormat, object);
    // The log is a courtesy: a name that cannot take it leaves the view as it is.
    static_cast<void>(kit::replaceFileContents(toFile, bytes));
}

NSBezierPath LumivexView::calculatePolygon() {
    NSBezierPath path = reference_polygon::path();
    std::optional<std::string> timestamp;
    if (millidateFormatter_) timestamp = millidateFormatter_->stringFromDate(NSDate::date());
    outputObject(path, pathLogName, "path = %@", timestamp);
    return path;
}
