#include "tools/closing-probe/Panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

#include "drawing/PngEncoding.h"
#include "tools/closing-probe/PixelDifference.h"

namespace kit::probe {

namespace {

// Panels are about this many pixels on a side.
constexpr int panelSide = 256;

std::uint32_t rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue);
}

std::uint32_t brighterOnEachChannel(std::uint32_t a, std::uint32_t b) {
    return std::max(a & 0xFF0000u, b & 0xFF0000u) | std::max(a & 0xFF00u, b & 0xFF00u) |
           std::max(a & 0xFFu, b & 0xFFu);
}

// A change of d in 1 to 255 as a brightness that shows even for the least.
int shown(int d) {
    return 128 + 127 * d / 255;
}

// In a difference image only the pixels that differ have a colour other than grey.
bool isDifference(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFF) != (pixel >> 8 & 0xFF) || (pixel & 0xFF) != (pixel >> 8 & 0xFF);
}

PixelImage blank(int width, int height) {
    Result<PixelImage> image = PixelImage::make(width, height);
    // Panels are small: memory that cannot be had for one is memory the program has run out of.
    if (!image) throw std::bad_alloc();
    return std::move(image).value();
}

// The `width` x `height` pixels from (left, top) on, each enlarged to `zoom` x `zoom`;
// black beyond the image.
PixelImage cutOut(const PixelImage& image, int left, int top, int width, int height, int zoom) {
    PixelImage cut = blank(width * zoom, height * zoom);
    for (int row = 0; row < cut.height(); ++row) {
        const int sourceY = top + row / zoom;
        if (sourceY < 0 || sourceY >= image.height()) continue;
        for (int column = 0; column < cut.width(); ++column) {
            const int sourceX = left + column / zoom;
            if (sourceX < 0 || sourceX >= image.width()) continue;
            cut.row(row)[column] = image.pixel(sourceX, sourceY);
        }
    }
    return cut;
}

// A ring in yellow around (x, y) of the image, a few pixels across and one wide, with a dot
// at its centre: where the first vertex lies, exactly, in an enlarged cut.
void markVertex(PixelImage& image, double x, double y) {
    constexpr double radius = 5;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const double d = std::hypot(column + 0.5 - x, row + 0.5 - y);
            if (std::fabs(d - radius) < 0.6 || d < 1) image.row(row)[column] = rgb(255, 230, 0);
        }
    }
}

// The image made `shrink` times smaller per side, each pixel the brightest of its block on
// every channel, with every difference marked by a dot of 3 x 3 pixels so that a single one
// shows, and the ring of `radius` around (x, y) in dim yellow where nothing else is.
PixelImage overview(const PixelImage& image, int shrink, double x, double y, double radius) {
    PixelImage small =
        blank((image.width() + shrink - 1) / shrink, (image.height() + shrink - 1) / shrink);
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            std::uint32_t& into = small.row(row / shrink)[column / shrink];
            into = brighterOnEachChannel(into, image.pixel(column, row));
        }
    }
    PixelImage marked = blank(small.width(), small.height());
    for (int row = 0; row < small.height(); ++row) {
        for (int column = 0; column < small.width(); ++column) {
            std::uint32_t& p = marked.row(row)[column];
            p = small.pixel(column, row);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int r = row + dy, c = column + dx;
                    if (r < 0 || c < 0 || r >= small.height() || c >= small.width()) continue;
                    if (isDifference(small.pixel(c, r)) && !isDifference(p)) p = small.pixel(c, r);
                }
            }
            const double distance =
                std::hypot((column + 0.5) * shrink - x, (row + 0.5) * shrink - y);
            if (std::fabs(distance - radius) < 0.5 * shrink && (p & 0xFFFFFFu) == 0) {
                p = rgb(96, 96, 0);
            }
        }
    }
    return marked;
}

}  // namespace

PixelImage differenceOf(const PixelImage& withHair, const PixelImage& clean) {
    PixelImage difference = blank(clean.width(), clean.height());
    for (int y = 0; y < clean.height(); ++y) {
        for (int x = 0; x < clean.width(); ++x) {
            const int h = inkOf(withHair.pixel(x, y)), c = inkOf(clean.pixel(x, y));
            const int both = std::min(h, c) / 4;
            difference.row(y)[x] = rgb(h > c ? std::max(both, shown(h - c)) : both, both,
                                       c > h ? std::max(both, shown(c - h)) : both);
        }
    }
    return difference;
}

Result<PanelPictures> panelOf(const CasePictures& pictures, double nearRadius) {
    const PixelImage& clean = pictures.clean;
    const double cornerX = pictures.placed.corner.x;
    const double cornerY = clean.height() - double{pictures.placed.corner.y};
    const PixelImage difference = differenceOf(pictures.withHair, clean);
    PanelPictures panel;
    const int half = static_cast<int>(
        std::clamp(std::ceil(nearRadius), double{fewestHalfCut}, double{mostHalfCut}));
    panel.cutSide = 2 * half + 1;
    panel.zoom = panelZoom;
    const int longer = std::max(clean.width(), clean.height());
    panel.shrink = std::max(1, (longer + panelSide - 1) / panelSide);
    const int left = static_cast<int>(std::floor(cornerX)) - half;
    const int top = static_cast<int>(std::floor(cornerY)) - half;
    const PixelImage whole = overview(difference, panel.shrink, cornerX, cornerY, nearRadius);
    const int wholeZoom = std::max(1, panelSide / std::max(whole.width(), whole.height()));

    const int side = panel.cutSide;
    std::pair<std::string*, PixelImage> parts[] = {
        {&panel.withHair, cutOut(pictures.withHair, left, top, side, side, panel.zoom)},
        {&panel.clean, cutOut(clean, left, top, side, side, panel.zoom)},
        {&panel.difference, cutOut(difference, left, top, side, side, panel.zoom)},
        {&panel.whole, cutOut(whole, 0, 0, whole.width(), whole.height(), wholeZoom)},
        {&panel.withHairActualSize,
         cutOut(pictures.withHair, 0, 0, clean.width(), clean.height(), 1)},
        {&panel.cleanActualSize, cutOut(clean, 0, 0, clean.width(), clean.height(), 1)},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        markVertex(parts[i].second, (cornerX - left) * panel.zoom, (cornerY - top) * panel.zoom);
    }
    for (const auto& [into, picture] : parts) {
        Result<std::string> bytes = encodePng(picture);
        if (!bytes) return bytes.error();
        *into = std::move(bytes).value();
    }
    return panel;
}

}  // namespace kit::probe
