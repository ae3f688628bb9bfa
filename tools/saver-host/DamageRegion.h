#pragma once

#include <cstdint>
#include <vector>

#include "drawing/PixelRect.h"

namespace kit {

/// The part of a picture that must be painted or shown again, gathered rectangle by
/// rectangle and handed out as a few rectangles that do not overlap: near ones merged, since
/// each rectangle costs a little on its own, and the whole picture once they would cover
/// most of it.
class DamageRegion {
  public:
    /// A region of nothing, in a picture of width x height pixels.
    DamageRegion(int width = 0, int height = 0) : width_(width), height_(height) {}

    /// Adds the part of `rect` inside the picture.
    void add(const PixelRect& rect);
    /// Adds every pixel of the picture.
    void addAll();

    bool isEmpty() const { return !all_ && rects_.empty(); }

    /// Rectangles that do not overlap and hold every pixel added (and perhaps a few more).
    std::vector<PixelRect> rectangles() const;
    /// The same rectangles, into `rects` (whose memory serves from one call to the next, as
    /// the region's own working memory does, so that a frame allocates nothing once frames
    /// of as many rectangles have been).
    void rectanglesInto(std::vector<PixelRect>& rects) const;

    /// Forgets what was added.
    void clear();

  private:
    void mergeInto(std::vector<PixelRect>& rects) const;
    void mergeOnGrid(std::vector<PixelRect>& rects) const;

    int width_;
    int height_;
    bool all_ = false;
    std::vector<PixelRect> rects_;
    // The grid merge's working memory, kept from call to call: which cells a rectangle
    // touches, and the runs of cells of the row above and of the current one.
    mutable std::vector<char> touched_;
    mutable std::vector<std::size_t> above_;
    mutable std::vector<std::size_t> current_;
};

}  // namespace kit
