/*
 * Decodes a whole PNG held in memory through libpng's simplified API. The header is read first,
 * which gives the size for the sample buffer, then the pixels are read as RGBA and packed into a
 * PixelImage.
 */
#include "tools/closing-probe/external/PngDecoding.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace kit::probe {

Result<PixelImage> decodePng(std::string_view bytes) {
    png_image png;
    // libpng requires the struct to be zeroed, apart from its version, before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return Error{std::string("not a PNG file: ") + png.message};
    }
    // RGBA keeps the samples as written: asking for RGB would composite over a background.
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> samples(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without gaps, which the single running `sample` pointer
    // below relies on.
    if (!png_image_finish_read(&png, nullptr, samples.data(), 0, nullptr)) {
        png_image_free(&png);
        return Error{std::string("a PNG file that cannot be read: ") + png.message};
    }
    Result<PixelImage> image =
        PixelImage::make(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!image) return image;
    const unsigned char* sample = samples.data();
    for (int y = 0; y < image->height(); ++y) {
        std::uint32_t* row = image->row(y);
        for (int x = 0; x < image->width(); ++x, sample += 4) {
            // Samples 12 34 56 FF (hex) become 0x123456; the step of 4 passes over the alpha.
            row[x] = std::uint32_t{sample[0]} << 16 | std::uint32_t{sample[1]} << 8 | sample[2];
        }
    }
    return image;
}

}  // namespace kit::probe
