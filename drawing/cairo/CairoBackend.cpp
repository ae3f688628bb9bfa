#include "drawing/cairo/CairoBackend.h"

namespace kit {

namespace {

cairo_line_join_t cairoJoin(LineJoin join) {
    switch (join) {
        case LineJoin::miter:
            break;
        case LineJoin::round:
            return CAIRO_LINE_JOIN_ROUND;
        case LineJoin::bevel:
            return CAIRO_LINE_JOIN_BEVEL;
    }
    return CAIRO_LINE_JOIN_MITER;
}

cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
        case LineCap::butt:
            break;
        case LineCap::round:
            return CAIRO_LINE_CAP_ROUND;
        case LineCap::square:
            return CAIRO_LINE_CAP_SQUARE;
    }
    return CAIRO_LINE_CAP_BUTT;
}

}  // namespace

CairoBackend::CairoBackend(cairo_t* cairo, double viewHeight, const StrokeStyle& style)
    : cairo_(cairo) {
    cairo_save(cairo_);
    cairo_translate(cairo_, 0, viewHeight);
    cairo_scale(cairo_, 1, -1);
    cairo_set_line_width(cairo_, style.width);
    cairo_set_line_join(cairo_, cairoJoin(style.join));
    cairo_set_line_cap(cairo_, cairoCap(style.cap));
    // Cairo measures the miter limit as PostScript does, in line widths.
    cairo_set_miter_limit(cairo_, style.miterLimit);
    cairo_set_fill_rule(cairo_, style.winding == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                      : CAIRO_FILL_RULE_WINDING);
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
