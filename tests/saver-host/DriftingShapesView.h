#pragma once

#include <cstdint>
#include <vector>

#include "drawing/NSColor.h"
#include "drawing/NSGeometry.h"
#include "platform/screensaver/ScreenSaverView.h"

/// A saver view for testing what a host repaints: translucent polygons and stars, each closed
/// a hair from its first vertex as the kit's shapes are, half of them drifting across the view and
/// out past its edges (they come back on the other side), half standing still. Every 23rd
/// frame one from the middle of the list goes and a new one joins at its end; every 31st, the
/// first two, which stand one on the other, trade places. It asks to be
/// drawn every frame, and draws the same for the same frames: a generator of its own makes
/// the shapes, not random().
class DriftingShapesView : public ScreenSaverView {
  public:
    /// Whether the shapes are filled rather than stroked.
    bool fills = false;
    /// Whether each pass paints the base's background first; without it every pass draws
    /// over what the passes before left.
    bool background = true;

    /// The base initialiser, an animation interval of 1/60 s and twelve shapes.
    bool initWithFrame(NSRect frame, bool isPreview) override;
    void animateOneFrame() override;
    void drawRect(NSRect rect) override;

  private:
    struct Shape {
        NSPoint centre;
        NSPoint velocity;
        float size;
        int sides;
        NSColor color;
    };

    float next(float low, float high);
    Shape newShape();

    std::uint32_t state_ = 20240917;
    std::vector<Shape> shapes_;
    long frames_ = 0;
};
