#pragma once

#include <memory>
#include <optional>
#include <string>

#include "drawing/NSBezierPath.h"
#include "drawing/NSColor.h"
#include "platform/appkit/NSView.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSString.h"

/// The view of every Lumivex document window: it fills what it redraws with black and strokes
/// the reference polygon in cyan. Creating it writes the polygon's dump, headed by a timestamp
/// with milliseconds, to "Lumivex.txt" in the current directory.
class LumivexView : public NSView {
  public:
    LumivexView() = default;

    /// Makes the colours and the formatter, then builds the polygon, which writes the log.
    /// The formatter comes first so that the log carries its timestamp.
    bool initWithFrame(NSRect frame) override;

    /// Fills rect with black and strokes the whole polygon in cyan.
    void drawRect(NSRect rect) override;

    /// Writes the tag (when there is one) and a line feed, then `format` with "%@" replaced
    /// by the object's description, as UTF-8 and nothing after. The file is replaced whole;
    /// when it cannot be written nothing happens.
    virtual void outputObject(ObjectRef object, const std::string& toFile,
                              const std::string& withFormat,
                              const std::optional<std::string>& andTag);

    /// A new reference polygon path; writes the path log, stamped with the current moment.
    virtual NSBezierPath calculatePolygon();

    const NSBezierPath& polygon() const { return polygon_; }
    const NSDateFormatter* millidateFormatter() const { return millidateFormatter_.get(); }

  private:
    NSBezierPath polygon_;
    NSColor eraseColor_ = NSColor::blackColor();
    NSColor polygonColor_ = NSColor::cyanColor();
    std::unique_ptr<NSDateFormatter> millidateFormatter_;
};
