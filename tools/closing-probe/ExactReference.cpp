/*
 * Measures pictures against exact coverage maps. errorsOf turns a picture and its map into one
 * error per pixel, and summaryOf reduces such a list to means and maxima, over the frame and near
 * the corner. againstExact does this for the picture with the hair and for its twin, then
 * subtracts the two lists entry by entry, so both must cover the same frame. exactChangeOf
 * compares the two maps with each other and needs no renderer's picture.
 */
#include "tools/closing-probe/ExactReference.h"

#include <algorithm>
#include <cmath>

#include "tools/closing-probe/PixelDifference.h"

namespace kit::probe {

namespace {

// The distance of the centre of the pixel in `column`, `row` (from the top) of a picture
// `height` high from `corner`, in y-up view coordinates.
double distanceFrom(NSPoint corner, int column, int row, int height) {
    // Rows count downwards while y grows upwards: in a picture 10 high, the centre of row 0 lies
    // at y = 9.5 and that of row 9 at y = 0.5.
    return std::hypot(column + 0.5 - corner.x, height - row - 0.5 - corner.y);
}

// The error of each pixel, in 255ths.
std::vector<int> errorsOf(const PixelImage& picture, const exact::CoverageMap& exact) {
    std::vector<int> errors;
    errors.reserve(exact.values.size());
    for (int row = 0; row < exact.height; ++row) {
        for (int column = 0; column < exact.width; ++column) {
            // A coverage of 0.5 asks for 127.5; a pixel with ink 120 is off by 7.5, which lround
            // takes to 8.
            const double should = 255.0 * exact.at(column, row);
            errors.push_back(static_cast<int>(
                std::lround(std::fabs(inkOf(picture.pixel(column, row)) - should))));
        }
    }
    return errors;
}

CoverageError summaryOf(const std::vector<int>& errors, const exact::CoverageMap& map,
                        NSPoint corner, double nearRadius) {
    CoverageError e;
    long near = 0;
    double sum = 0, nearSum = 0;
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            // Row by row from the top, the order in which errorsOf appends.
            const int error = errors[static_cast<std::size_t>(row * map.width + column)];
            sum += error;
            e.largest = std::max(e.largest, error);
            if (distanceFrom(corner, column, row, map.height) <= nearRadius) {
                ++near;
                nearSum += error;
                e.nearLargest = std::max(e.nearLargest, error);
            }
        }
    }
    // An empty map, or no pixel centre within nearRadius, gives a mean of 0 instead of a division
    // by zero.
    e.mean = map.values.empty() ? 0 : sum / static_cast<double>(map.values.size());
    e.nearMean = near == 0 ? 0 : nearSum / static_cast<double>(near);
    return e;
}

}  // namespace

ExactChange exactChangeOf(const ExactCase& exact, NSPoint corner) {
    ExactChange change;
    const exact::CoverageMap& a = exact.withHair;
    for (int row = 0; row < a.height; ++row) {
        for (int column = 0; column < a.width; ++column) {
            const double by =
                255.0 * std::fabs(double{a.at(column, row)} - exact.clean.at(column, row));
            // A coverage that changes by 0.002 makes 0.51 and counts; one that changes by 0.001
            // makes 0.255 and does not.
            if (by < 0.5) continue;
            ++change.pixels;
            change.largest = std::max(change.largest, by);
            change.farthest =
                std::max(change.farthest, distanceFrom(corner, column, row, a.height));
        }
    }
    return change;
}

Result<PixelImage> pictureOf(const exact::CoverageMap& map) {
    Result<PixelImage> picture = PixelImage::make(map.width, map.height);
    if (!picture) return picture;
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            // Coverage must lie between 0 and 1, or the value would spill into the next channel. A
            // half-covered pixel gives 128 in each of the three channels.
            const auto ink = static_cast<std::uint32_t>(std::lround(255.0 * map.at(column, row)));
            picture->row(row)[column] = ink << 16 | ink << 8 | ink;
        }
    }
    return picture;
}

AgainstExact againstExact(const CasePictures& pictures, const ExactCase& exact, double nearRadius) {
    const NSPoint corner = pictures.placed.corner;
    const std::vector<int> hair = errorsOf(pictures.withHair, exact.withHair);
    const std::vector<int> clean = errorsOf(pictures.clean, exact.clean);
    AgainstExact against{summaryOf(hair, exact.withHair, corner, nearRadius),
                         summaryOf(clean, exact.clean, corner, nearRadius)};
    for (std::size_t i = 0; i < hair.size(); ++i) {
        // Signed, so a pixel where the twin is drawn worse never counts: errors of 40 with the
        // hair and 5 without give 35, the reverse gives -35, and largestExcess stays at 0 or
        // above.
        const int excess = hair[i] - clean[i];
        against.largestExcess = std::max(against.largestExcess, excess);
        if (excess >= visibleChange) ++against.worse;
    }
    // The effect comes from the renderer's two pictures alone, so a faithful case can well have
    // one.
    const PixelDifference own = compare(pictures.withHair, pictures.clean, corner, nearRadius);
    against.effect = effectOf(own, corner, centreOf(pictures.placed));
    return against;
}

}  // namespace kit::probe
