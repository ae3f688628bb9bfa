#include "drawing/RecordingBackend.h"

#include "drawing/ShortestDecimal.h"

namespace kit {

namespace {

std::string rectNumbers(const NSRect& r) {
    return shortestDecimal(r.origin.x) + ',' + shortestDecimal(r.origin.y) + ',' +
           shortestDecimal(r.size.width) + ',' + shortestDecimal(r.size.height);
}

std::string pointNumbers(const NSPoint& p) {
    return shortestDecimal(p.x) + ',' + shortestDecimal(p.y);
}

}  // namespace

void RecordingBackend::beginPass(double time, const NSRect& rect) {
    line_ = "{\"pass\":" + std::to_string(passes_) + ",\"time\":" + shortestDecimal(time) +
            ",\"rect\":[" + rectNumbers(rect) + "],\"ops\":[";
    firstOp_ = true;
}

void RecordingBackend::endPass() {
    line_ += "]}\n";
    out_ << line_;
    out_.flush();
    line_.clear();
    ++passes_;
}

void RecordingBackend::addOp(const std::string& op) {
    if (!firstOp_) line_ += ',';
    firstOp_ = false;
    line_ += op;
}

void RecordingBackend::colorSet(const NSColor& c) {
    addOp("[\"color\"," + shortestDecimal(c.redComponent()) + ',' +
          shortestDecimal(c.greenComponent()) + ',' + shortestDecimal(c.blueComponent()) + ',' +
          shortestDecimal(c.alphaComponent()) + ']');
}

void RecordingBackend::fillRect(const NSRect& rect, const NSColor&) {
    addOp("[\"fillRect\"," + rectNumbers(rect) + ']');
}

void RecordingBackend::addPath(const char* name, const NSBezierPath& path) {
    std::string op = std::string("[\"") + name + "\",[";
    bool first = true;
    for (const NSBezierPathElement& element : path.elements()) {
        if (!first) op += ',';
        first = false;
        switch (element.kind) {
            case NSBezierPathElement::Kind::moveTo:
                op += "[\"M\"," + pointNumbers(element.point) + ']';
                break;
            case NSBezierPathElement::Kind::lineTo:
                op += "[\"L\"," + pointNumbers(element.point) + ']';
                break;
            case NSBezierPathElement::Kind::closePath:
                op += "[\"Z\"]";
                break;
        }
    }
    addOp(op + "]]");
}

void RecordingBackend::stroke(const NSBezierPath& path, const NSColor&) {
    addPath("stroke", path);
}

void RecordingBackend::fill(const NSBezierPath& path, const NSColor&) {
    addPath("fill", path);
}

}  // namespace kit
