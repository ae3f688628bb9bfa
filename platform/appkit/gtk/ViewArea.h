#pragma once

#include <gtkmm/drawingarea.h>

#include <memory>

#include "platform/appkit/NSView.h"

namespace kit {

/// Shows an NSView in a window: owns the view, draws it through the Cairo backend in the
/// view's own y-up coordinates whenever the toolkit asks, turns the view's redraw requests
/// into the toolkit's, and keeps the view's size that of the area. The area asks for the
/// view's initial size but can be made smaller, down to a pixel, as a window can. The view
/// goes with the area, when its window closes.
class ViewArea : public Gtk::DrawingArea {
  public:
    explicit ViewArea(std::unique_ptr<NSView> view);
    ~ViewArea() override;

  private:
    void draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);
    void on_resize(int width, int height) override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;

    std::unique_ptr<NSView> view_;
};

}  // namespace kit
