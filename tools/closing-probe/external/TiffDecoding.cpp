/*
 * Decodes the first image of a TIFF file, accepting only uncompressed 8-bit grey. TiffReader does
 * the bounds-checked reading of numbers in the file's byte order. decodeTiff collects the
 * directory's fields by tag, checks them, joins the strips into one run of samples and spreads
 * each sample over the three colour channels.
 */
#include "tools/closing-probe/external/TiffDecoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit::probe {

namespace {

// Reads a TIFF file's numbers in its own byte order, nothing past its end.
class TiffReader {
  public:
    explicit TiffReader(std::string_view bytes)
        : bytes_(bytes), little_(bytes.substr(0, 2) == "II") {}

    std::optional<std::uint32_t> number(std::size_t at, std::size_t size) const {
        // Subtracting instead of adding `at + size` keeps a huge offset from wrapping round and
        // passing the check.
        if (at > bytes_.size() || bytes_.size() - at < size) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // The most significant byte is taken first: in an "II" file the bytes 10 00 (hex) are
            // read from the last to the first and give 0x0010, or 16.
            const auto byte = static_cast<unsigned char>(bytes_[at + (little_ ? size - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return value;
    }

    // A field's values, SHORT or LONG, inline when they fit in four bytes.
    std::vector<std::uint32_t> values(std::size_t entry) const {
        // An entry holds the tag at byte 0, the type at 2, the count at 4 and the value or its
        // offset at 8. An empty result stands for a field that is unreadable or of another type.
        const auto type = number(entry + 2, 2), count = number(entry + 4, 4);
        if (!type || !count || (*type != 3 && *type != 4) || *count > bytes_.size()) return {};
        const std::size_t size = *type == 3 ? 2 : 4;
        std::size_t at = entry + 8;
        // Two SHORTs fill the four bytes exactly and are inline; three SHORTs or two LONGs lie
        // elsewhere, at the offset stored here.
        if (*count * size > 4) {
            const auto offset = number(entry + 8, 4);
            if (!offset) return {};
            at = *offset;
        }
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 0; i < *count; ++i) {
            const auto value = number(at + i * size, size);
            if (!value) return {};
            found.push_back(*value);
        }
        return found;
    }

  private:
    std::string_view bytes_;
    bool little_;
};

// The TIFF fields this reader needs.
enum Tag : std::uint32_t {
    imageWidth = 256,
    imageLength = 257,
    bitsPerSample = 258,
    compression = 259,
    photometric = 262,
    stripOffsets = 273,
    samplesPerPixel = 277,
    stripByteCounts = 279,
};

}  // namespace

Result<PixelImage> decodeTiff(std::string_view bytes) {
    const TiffReader tiff(bytes);
    // The explicit length of 4 keeps the zero byte, at which a plain literal would end.
    const bool known = bytes.substr(0, 4) == std::string_view("II*\0", 4) ||
                       bytes.substr(0, 4) == std::string_view("MM\0*", 4);
    const auto directory = tiff.number(4, 4);
    const auto entries = directory ? tiff.number(*directory, 2) : std::nullopt;
    if (!known || !entries) return Error{"not a TIFF file"};
    // Indexed by tag, with 279 the highest one needed; entries with larger tags are skipped.
    std::vector<std::uint32_t> field[280];
    for (std::uint32_t i = 0; i < *entries; ++i) {
        // Entries of 12 bytes follow a 2-byte count: with the directory at 8, entry 1 starts at
        // 22.
        const std::size_t entry = *directory + 2 + 12 * std::size_t{i};
        const auto tag = tiff.number(entry, 2);
        if (tag && *tag < std::size(field)) field[*tag] = tiff.values(entry);
    }
    // Gives the fallback unless the field has exactly one value. So a missing compression passes
    // as 1, uncompressed, while a missing bitsPerSample counts as 1 and is refused below.
    const auto one = [&field](Tag tag, std::uint32_t otherwise) {
        return field[tag].size() == 1 ? field[tag][0] : otherwise;
    };
    const std::uint32_t width = one(imageWidth, 0), height = one(imageLength, 0);
    if (width == 0 || height == 0 || width > 1 << 16 || height > 1 << 16 ||
        one(bitsPerSample, 1) != 8 || one(samplesPerPixel, 1) != 1 || one(compression, 1) != 1 ||
        one(photometric, 1) > 1 || field[stripOffsets].empty() ||
        field[stripOffsets].size() != field[stripByteCounts].size()) {
        return Error{"not an uncompressed grey TIFF file of 8 bits a sample"};
    }
    std::string samples;
    for (std::size_t s = 0; s < field[stripOffsets].size(); ++s) {
        const std::uint32_t at = field[stripOffsets][s], size = field[stripByteCounts][s];
        if (at > bytes.size() || bytes.size() - at < size) return Error{"a TIFF file cut short"};
        samples.append(bytes.substr(at, size));
    }
    // Strips are joined in the order listed, so their heights do not matter, only that together
    // they cover the picture; surplus samples are ignored.
    if (samples.size() < std::size_t{width} * height) return Error{"a TIFF file cut short"};
    Result<PixelImage> image = PixelImage::make(static_cast<int>(width), static_cast<int>(height));
    if (!image) return image;
    // Photometric 0 is white at zero, 1 black at zero.
    const std::uint32_t flip = one(photometric, 1) == 0 ? 0xFF : 0;
    const auto* sample = reinterpret_cast<const unsigned char*>(samples.data());
    for (int y = 0; y < image->height(); ++y) {
        std::uint32_t* row = image->row(y);
        // With photometric 0, sample 0x20 is inverted to 0xDF and becomes 0xDFDFDF.
        for (int x = 0; x < image->width(); ++x) row[x] = (*sample++ ^ flip) * 0x010101u;
    }
    return image;
}

}  // namespace kit::probe
