#include "tools/saver-host/DamageRegion.h"

#include <algorithm>

namespace kit {

namespace {

// Two rectangles are painted as one when their bounding box holds at most this many pixels
// more than the two: a rectangle's own cost (a paint, an upload) is worth about as much.
constexpr std::int64_t mergeSlack = 64 * 64;
// Beyond this many rectangles they are gathered on a grid of cells instead, which takes time
// in proportion to their number.
constexpr std::size_t mostMergedPairwise = 64;
constexpr int gridCell = 32;

std::int64_t area(const PixelRect& r) {
    return std::int64_t{r.width} * r.height;
}

PixelRect boundingBox(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

void DamageRegion::add(const PixelRect& rect) {
    if (all_) return;
    if (const PixelRect cut = rect.cutTo(width_, height_); !cut.isEmpty()) rects_.push_back(cut);
}

void DamageRegion::addAll() {
    all_ = true;
    rects_.clear();
}

void DamageRegion::clear() {
    all_ = false;
    rects_.clear();
}

std::vector<PixelRect> DamageRegion::rectangles() const {
    std::vector<PixelRect> rects;
    rectanglesInto(rects);
    return rects;
}

void DamageRegion::rectanglesInto(std::vector<PixelRect>& rects) const {
    const PixelRect whole{0, 0, width_, height_};
    rects.clear();
    if (all_) {
        if (!whole.isEmpty()) rects.push_back(whole);
        return;
    }
    if (rects_.size() <= mostMergedPairwise) {
        mergeInto(rects);
    } else {
        mergeOnGrid(rects);
    }
    std::int64_t covered = 0;
    for (const PixelRect& rect : rects) covered += area(rect);
    if (2 * covered >= area(whole)) rects.assign(1, whole);
}

void DamageRegion::mergeInto(std::vector<PixelRect>& rects) const {
    rects.assign(rects_.begin(), rects_.end());
    // Until no two overlap or lie close: each merge leaves one rectangle fewer.
    for (bool mergedAny = true; mergedAny;) {
        mergedAny = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect box = boundingBox(rects[i], rects[j]);
                if (!rects[i].intersects(rects[j]) &&
                    area(box) - area(rects[i]) - area(rects[j]) > mergeSlack) {
                    continue;
                }
                rects[i] = box;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                mergedAny = true;
                j = i;
            }
        }
    }
}

void DamageRegion::mergeOnGrid(std::vector<PixelRect>& rects) const {
    // The cells that a rectangle touches, then each row's runs of such cells, a run joined
    // with the one of the same columns in the row above.
    const int columns = (width_ + gridCell - 1) / gridCell,
              rows = (height_ + gridCell - 1) / gridCell;
    touched_.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (const PixelRect& r : rects_) {
        for (int row = r.y / gridCell; row <= (r.y + r.height - 1) / gridCell; ++row) {
            for (int column = r.x / gridCell; column <= (r.x + r.width - 1) / gridCell; ++column) {
                touched_[static_cast<std::size_t>(row) * columns + column] = 1;
            }
        }
    }
    rects.clear();
    // The runs of the row above and of this one, as indexes into rects.
    above_.clear();
    for (int row = 0; row < rows; ++row) {
        current_.clear();
        for (int column = 0; column < columns;) {
            if (!touched_[static_cast<std::size_t>(row) * columns + column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && touched_[static_cast<std::size_t>(row) * columns + column]) {
                ++column;
            }
            const PixelRect run =
                PixelRect{start * gridCell, row * gridCell, (column - start) * gridCell, gridCell};
            const auto same = std::find_if(above_.begin(), above_.end(), [&](std::size_t i) {
                return rects[i].x == run.x && rects[i].width == run.width;
            });
            if (same != above_.end()) {
                rects[*same].height += gridCell;
                current_.push_back(*same);
            } else {
                current_.push_back(rects.size());
                rects.push_back(run);
            }
        }
        above_.swap(current_);
    }
    // The last column and row of cells may reach past the picture.
    for (PixelRect& rect : rects) {
        rect.width = std::min(rect.x + rect.width, width_) - rect.x;
        rect.height = std::min(rect.y + rect.height, height_) - rect.y;
    }
}

}  // namespace kit
