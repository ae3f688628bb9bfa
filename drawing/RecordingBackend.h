#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "drawing/DrawingBackend.h"

namespace kit {

/// Records drawing passes as JSON Lines, one line per pass, in the order the passes ran:
///   {"pass":0,"time":0,"rect":[x,y,w,h],"ops":[["color",r,g,b,a],["fillRect",x,y,w,h],...]}
/// Paths appear as ["stroke",[["M",x,y],["L",x,y],["Z"]]] (or "fill"). Every number is the
/// shortest decimal of its float (or of the double for the time), so nothing is rounded on
/// the way: the recording shows exactly what the drawing code asked for.
class RecordingBackend : public DrawingBackend {
  public:
    explicit RecordingBackend(std::ostream& out) : out_(out) {}

    /// Starts the next pass: `time` in seconds on the host's clock, `rect` the area to redraw.
    void beginPass(double time, const NSRect& rect);
    /// Writes the pass begun last as one line and flushes it.
    void endPass();

    /// The number of passes written so far.
    std::uint64_t passCount() const { return passes_; }

    void colorSet(const NSColor& color) override;
    void fillRect(const NSRect& rect, const NSColor& color) override;
    void stroke(const NSBezierPath& path, const NSColor& color) override;
    void fill(const NSBezierPath& path, const NSColor& color) override;

  private:
    /// Starts the operation `name` on the pass's line, after the one before it (if any).
    void beginOp(const char* name);
    void addPath(const char* name, const NSBezierPath& path);

    std::ostream& out_;
    std::uint64_t passes_ = 0;
    std::string line_;
    bool firstOp_ = true;
};

}  // namespace kit
