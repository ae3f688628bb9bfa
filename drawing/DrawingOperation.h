#pragma once

#include "drawing/DrawingBackend.h"
#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "drawing/NSGeometry.h"

namespace kit {

/// One operation of a drawing pass, as a component asked for it: a colour made current, or
/// a fillRect, stroke or fill with the colour current for it. Two operations are equal when
/// they are of one kind and every number that kind uses is equal, so equal operations paint
/// the same pixels; a field the kind does not use may hold anything.
struct DrawingOperation {
    enum class Kind { color, fillRect, stroke, fill };
    Kind kind;
    NSColor color;      ///< the colour set, or the one current for the operation
    NSRect rect;        ///< fillRect only
    NSBezierPath path;  ///< stroke and fill only

    /// Hands the operation to `backend`, as the pass first did.
    void replay(DrawingBackend& backend) const;

    friend bool operator==(const DrawingOperation& a, const DrawingOperation& b);
};

}  // namespace kit
