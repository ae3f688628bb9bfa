#include "drawing/PixelRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {

PixelRect PixelRect::covering(const NSRect& rect, int imageWidth, int imageHeight) {
    const double left = std::floor(double{NSMinX(rect)});
    const double right = std::ceil(double{NSMaxX(rect)});
    const double top = std::floor(imageHeight - double{NSMaxY(rect)});
    const double bottom = std::ceil(imageHeight - double{NSMinY(rect)});
    // Written so that a NaN anywhere gives the empty rectangle.
    if (!(left < right && top < bottom)) return {};
    const double x0 = std::max(0.0, left), x1 = std::min(static_cast<double>(imageWidth), right);
    const double y0 = std::max(0.0, top), y1 = std::min(static_cast<double>(imageHeight), bottom);
    if (!(x0 < x1 && y0 < y1)) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

PixelRect PixelRect::cutTo(int imageWidth, int imageHeight) const {
    return intersection({0, 0, imageWidth, imageHeight});
}

bool PixelRect::intersects(const PixelRect& other) const {
    return !intersection(other).isEmpty();
}

PixelRect PixelRect::intersection(const PixelRect& other) const {
    if (isEmpty() || other.isEmpty()) return {};
    const std::int64_t left = std::max(x, other.x), top = std::max(y, other.y);
    const std::int64_t right =
        std::min(std::int64_t{x} + width, std::int64_t{other.x} + other.width);
    const std::int64_t bottom =
        std::min(std::int64_t{y} + height, std::int64_t{other.y} + other.height);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

bool PixelRect::contains(const PixelRect& other) const {
    return other.isEmpty() || intersection(other) == other;
}

}  // namespace kit
