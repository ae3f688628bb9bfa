#include "drawing/agg/AggRenderer.h"

#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_mclip.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>

#include <bit>
#include <type_traits>

#include "drawing/ColorBytes.h"
#include "drawing/Subpath.h"

namespace kit {

namespace {

// The image's 0x00RRGGBB words, byte by byte: blue first on a little-endian machine. The
// fourth byte is left as it is.
using PixelFormat = std::conditional_t<std::endian::native == std::endian::little,
                                       agg::pixfmt_bgrx32, agg::pixfmt_xrgb32>;
using ClippedRenderer = agg::renderer_mclip<PixelFormat>;
// Clips outlines in double precision before they become AGG's 24.8 fixed point, so a shape
// far outside the image cannot overflow it.
using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

agg::rgba8 aggColor(const NSColor& color) {
    const ColorBytes c = ColorBytes::of(color);
    return agg::rgba8(c.red, c.green, c.blue, c.alpha);
}

class AggBackend : public DrawingBackend {
  public:
    AggBackend(ClippedRenderer& renderer, int height, const StrokeStyle& style)
        : renderer_(renderer), height_(height), style_(style) {
        // The same box for every pass, whatever its clip, so that a clipped pass covers its
        // pixels exactly as the whole redraw does.
        rasterizer_.clip_box(0, 0, renderer.width(), height);
        rasterizer_.filling_rule(choose(style.fillRule, agg::fill_non_zero, agg::fill_even_odd));
    }

    void fillRect(const NSRect& r, const NSColor& color) override {
        agg::path_storage rect;
        rect.move_to(NSMinX(r), flipped(NSMinY(r)));
        rect.line_to(NSMaxX(r), flipped(NSMinY(r)));
        rect.line_to(NSMaxX(r), flipped(NSMaxY(r)));
        rect.line_to(NSMinX(r), flipped(NSMaxY(r)));
        rect.close_polygon();
        paint(rect, color);
    }

    void stroke(const NSBezierPath& path, const NSColor& color) override {
        agg::path_storage outline = aggPath(path);
        agg::conv_stroke<agg::path_storage> stroke(outline);
        stroke.width(style_.width);
        // AGG's own miter_join does not bevel past the limit but cuts the point off there;
        // miter_join_revert bevels as PostScript does. Both count the limit as PostScript
        // does, in line widths of miter length, so a limit of 10 stays 10.
        stroke.line_join(
            choose(style_.join, agg::miter_join_revert, agg::round_join, agg::bevel_join));
        stroke.line_cap(choose(style_.cap, agg::butt_cap, agg::round_cap, agg::square_cap));
        stroke.miter_limit(style_.miterLimit);
        paint(stroke, color);
    }

    void fill(const NSBezierPath& path, const NSColor& color) override {
        agg::path_storage inside = aggPath(path);
        paint(inside, color);
    }

  private:
    double flipped(float y) const { return height_ - double{y}; }

    agg::path_storage aggPath(const NSBezierPath& path) const {
        agg::path_storage agg;
        for (const Subpath& subpath : subpathsOf(path)) {
            agg.move_to(subpath.points.front().x, flipped(subpath.points.front().y));
            for (std::size_t i = 1; i < subpath.points.size(); ++i) {
                agg.line_to(subpath.points[i].x, flipped(subpath.points[i].y));
            }
            if (subpath.closed) agg.close_polygon();
        }
        return agg;
    }

    template <class VertexSource>
    void paint(VertexSource& shape, const NSColor& color) {
        rasterizer_.reset();
        rasterizer_.add_path(shape);
        agg::render_scanlines_aa_solid(rasterizer_, scanline_, renderer_, aggColor(color));
    }

    ClippedRenderer& renderer_;
    int height_;
    StrokeStyle style_;
    Rasterizer rasterizer_;
    agg::scanline_u8 scanline_;
};

}  // namespace

Result<void> AggRenderer::paintInside(PixelImage& image, std::span<const PixelRect> area,
                                      const std::function<void(DrawingBackend&)>& draw) {
    agg::rendering_buffer buffer(image.data(), image.width(), image.height(), image.stride());
    PixelFormat pixels(buffer);
    ClippedRenderer renderer(pixels);
    renderer.reset_clipping(false);
    for (const PixelRect& rect : area) {
        renderer.add_clip_box(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    }
    AggBackend backend(renderer, image.height(), style_);
    draw(backend);
    return {};
}

}  // namespace kit
