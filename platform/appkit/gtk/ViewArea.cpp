#include "platform/appkit/gtk/ViewArea.h"

#include <algorithm>
#include <cmath>

#include "drawing/GraphicsContext.h"
#include "drawing/cairo/CairoBackend.h"

namespace kit {

ViewArea::ViewArea(std::unique_ptr<NSView> view) : view_(std::move(view)) {
    set_hexpand(true);
    set_vexpand(true);
    set_draw_func(sigc::mem_fun(*this, &ViewArea::draw));
    view_->setDisplayRequestHandler([this] { queue_draw(); });
}

ViewArea::~ViewArea() {
    view_->setDisplayRequestHandler(nullptr);
}

void ViewArea::draw(const Cairo::RefPtr<Cairo::Context>& context, int, int height) {
    // The toolkit hands over a context in the area's own units, already scaled to the
    // window's scale factor; what it asks for is its clip, turned into the view's y-up
    // coordinates.
    cairo_t* cairo = context->cobj();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
    const NSRect bounds = view_->bounds();
    x1 = std::max<double>(x1, 0);
    y1 = std::max<double>(y1, 0);
    x2 = std::min<double>(x2, bounds.size.width);
    y2 = std::min<double>(y2, bounds.size.height);
    if (x2 <= x1 || y2 <= y1) return;
    const NSRect dirty = NSMakeRect(static_cast<float>(x1), static_cast<float>(height - y2),
                                    static_cast<float>(x2 - x1), static_cast<float>(y2 - y1));
    CairoBackend backend(cairo, height);
    GraphicsContext graphics(backend);
    view_->display(dirty);
}

void ViewArea::on_resize(int width, int height) {
    view_->setFrameSize(NSSize{static_cast<float>(width), static_cast<float>(height)});
}

void ViewArea::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
    const NSSize size = view_->frame().size;
    const float extent = orientation == Gtk::Orientation::HORIZONTAL ? size.width : size.height;
    minimum = 1;
    natural = std::max(1, static_cast<int>(std::ceil(extent)));
    minimumBaseline = naturalBaseline = -1;
}

}  // namespace kit
