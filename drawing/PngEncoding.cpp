#include "drawing/PngEncoding.h"

#include <png.h>

#include <bit>
#include <csetjmp>

namespace kit {

namespace {

// libpng reports failures by longjmp: nothing on the frames it skips may need a destructor,
// so the callbacks finish their C++ work before they hand over to it. They have C linkage, as
// libpng calls them, and are static: in an unnamed namespace, C linkage alone would still
// export their names from the kit's library.
extern "C" {
static void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        bytes->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        appended = false;
    }
    if (!appended) png_error(png, "out of memory");
}

static void flushNothing(png_structp) {}

static void failQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

static void ignoreWarning(png_structp, png_const_charp) {}
}

/// Encodes into `bytes`; returns whether that worked. Holds only trivially destructible
/// locals, since a failure returns to its setjmp.
bool encodeInto(const PixelImage& image, std::string& bytes) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each pixel is a word 0x00RRGGBB: in memory B, G, R, then the unused byte on a
    // little-endian machine, and the other way round on a big-endian one.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.row(y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Result<std::string> encodePng(const PixelImage& image) {
    if (image.width() == 0 || image.height() == 0) {
        return Error{"an image of " + std::to_string(image.width()) + "x" +
                     std::to_string(image.height()) + " pixels cannot be a PNG"};
    }
    std::string bytes;
    if (!encodeInto(image, bytes)) return Error{"cannot encode the image as PNG"};
    return bytes;
}

}  // namespace kit
