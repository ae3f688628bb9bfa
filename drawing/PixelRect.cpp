#include "drawing/PixelRect.h"

#include <algorithm>
#include <cmath>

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

}  // namespace kit
