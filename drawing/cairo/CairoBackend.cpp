#include "drawing/cairo/CairoBackend.h"

namespace kit {

CairoBackend::CairoBackend(cairo_t* cairo, double viewHeight, const StrokeStyle& style)
    : cairo_(cairo) {
    cairo_save(cairo_);
    cairo_translate(cairo_, 0, viewHeight);
    cairo_scale(cairo_, 1, -1);
    cairo_set_line_width(cairo_, style.width);
    cairo_set_line_join(cairo_, choose(style.join, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                       CAIRO_LINE_JOIN_BEVEL));
    cairo_set_line_cap(cairo_, choose(style.cap, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                      CAIRO_LINE_CAP_SQUARE));
    // Cairo measures the miter limit as PostScript does, in line widths.
    cairo_set_miter_limit(cairo_, style.miterLimit);
    cairo_set_fill_rule(cairo_,
                        choose(style.fillRule, CAIRO_FILL_RULE_WINDING, CAIRO_FILL_RULE_EVEN_ODD));
}

CairoBackend::~CairoBackend() {
    cairo_restore(cairo_);
}

void CairoBackend::setSource(const NSColor& c) {
    cairo_set_source_rgba(cairo_, c.redComponent(), c.greenComponent(), c.blueComponent(),
                          c.alphaComponent());
}

void CairoBackend::addPath(const NSBezierPath& path) {
    cairo_new_path(cairo_);
    for (const NSBezierPathElement& element : path.elements()) {
        switch (element.kind) {
            case NSBezierPathElement::Kind::moveTo:
                cairo_move_to(cairo_, element.point.x, element.point.y);
                break;
            case NSBezierPathElement::Kind::lineTo:
                cairo_line_to(cairo_, element.point.x, element.point.y);
                break;
            case NSBezierPathElement::Kind::closePath:
                cairo_close_path(cairo_);
                break;
        }
    }
}

void CairoBackend::fillRect(const NSRect& r, const NSColor& color) {
    setSource(color);
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_fill(cairo_);
}

void CairoBackend::stroke(const NSBezierPath& path, const NSColor& color) {
    setSource(color);
    addPath(path);
    cairo_stroke(cairo_);
}

void CairoBackend::fill(const NSBezierPath& path, const NSColor& color) {
    setSource(color);
    addPath(path);
    cairo_fill(cairo_);
}

}  // namespace kit
