#include "drawing/RecordingBackend.h"

#include "drawing/ShortestDecimal.h"

namespace kit {

// Every part goes straight onto the pass's line, which keeps its memory from one pass to the
// next: a recorded pass makes no strings of its own pieces to copy them over afterwards.

namespace {

void appendRect(std::string& text, const NSRect& r) {
    text += shortestDecimal(r.origin.x);
    text += ',';
    text += shortestDecimal(r.origin.y);
    text += ',';
    text += shortestDecimal(r.size.width);
    text += ',';
    text += shortestDecimal(r.size.height);
}

void appendPoint(std::string& text, const NSPoint& p) {
    text += shortestDecimal(p.x);
    text += ',';
    text += shortestDecimal(p.y);
}

}  // namespace

void RecordingBackend::beginPass(double time, const NSRect& rect) {
    line_.clear();
    line_ += "{\"pass\":";
    line_ += std::to_string(passes_);
    line_ += ",\"time\":";
    line_ += shortestDecimal(time);
    line_ += ",\"rect\":[";
    appendRect(line_, rect);
    line_ += "],\"ops\":[";
    firstOp_ = true;
}

void RecordingBackend::endPass() {
    line_ += "]}\n";
    out_ << line_;
    out_.flush();
    line_.clear();
    ++passes_;
}

void RecordingBackend::beginOp(const char* name) {
    if (!firstOp_) line_ += ',';
    firstOp_ = false;
    line_ += "[\"";
    line_ += name;
    line_ += "\",";
}

void RecordingBackend::colorSet(const NSColor& c) {
    beginOp("color");
    line_ += shortestDecimal(c.redComponent());
    line_ += ',';
    line_ += shortestDecimal(c.greenComponent());
    line_ += ',';
    line_ += shortestDecimal(c.blueComponent());
    line_ += ',';
    line_ += shortestDecimal(c.alphaComponent());
    line_ += ']';
}

void RecordingBackend::fillRect(const NSRect& rect, const NSColor&) {
    beginOp("fillRect");
    appendRect(line_, rect);
    line_ += ']';
}

void RecordingBackend::addPath(const char* name, const NSBezierPath& path) {
    beginOp(name);
    line_ += '[';
    bool first = true;
    for (const NSBezierPathElement& element : path.elements()) {
        if (!first) line_ += ',';
        first = false;
        switch (element.kind) {
            case NSBezierPathElement::Kind::moveTo:
                line_ += "[\"M\",";
                appendPoint(line_, element.point);
                line_ += ']';
                break;
            case NSBezierPathElement::Kind::lineTo:
                line_ += "[\"L\",";
                appendPoint(line_, element.point);
                line_ += ']';
                break;
            case NSBezierPathElement::Kind::closePath:
                line_ += "[\"Z\"]";
                break;
        }
    }
    line_ += "]]";
}

void RecordingBackend::stroke(const NSBezierPath& path, const NSColor&) {
    addPath("stroke", path);
}

void RecordingBackend::fill(const NSBezierPath& path, const NSColor&) {
    addPath("fill", path);
}

}  // namespace kit
