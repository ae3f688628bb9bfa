/*
 * Splits a stream of concatenated PNM images into pictures, whether it comes whole or in pieces.
 * PnmStream appends each piece to its buffer and runs a fresh PnmReader over it for each image,
 * passing complete ones to the sink. An image cut off by the end of the buffer stays there and is
 * parsed again from its first byte when more has come. Once the last piece is taken, end() must be
 * called, since only it turns a leftover partial image into a failure.
 */
#include "tools/closing-probe/external/PnmImages.h"

#include <cctype>
#include <optional>
#include <string>

namespace kit::probe {

namespace {

// Reads one image after another off the front of a stream, which may stop short: then the
// image it stops in fails, and ranOut() says that more of the stream might have completed it.
class PnmReader {
  public:
    // `read` is the number of images already taken from the stream, so that error messages number
    // them across the whole stream and not from the start of the buffer.
    PnmReader(std::string_view stream, std::size_t read)
        : stream_(stream), rest_(stream), count_(read) {}

    bool atEnd() {
        skipSpace();
        return rest_.empty();
    }

    Result<PixelImage> next() {
        const std::string where = "image " + std::to_string(++count_);
        // A lone 'P' may be the start of an image whose next byte has not come yet; a lone byte of
        // another kind can never become one, so it fails at once.
        if (rest_.size() < 2) ranOut_ = rest_.empty() || rest_[0] == 'P';
        if (rest_.size() < 2 || rest_[0] != 'P' || (rest_[1] != '5' && rest_[1] != '6')) {
            return Error{where + ": not a binary grey or RGB PNM image"};
        }
        const int channels = rest_[1] == '5' ? 1 : 3;
        rest_.remove_prefix(2);
        // The three are read in this order, each call moving `rest_` past its number.
        const std::optional<long> width = number(), height = number(), maxValue = number();
        if (!width || !height || !maxValue || *width <= 0 || *height <= 0) {
            return Error{where + ": a header without a size"};
        }
        if (*maxValue != 255) return Error{where + ": not 8 bits a sample"};
        // One whitespace character ends the header.
        rest_.remove_prefix(1);
        // number() stops at nine digits, so with a 64-bit long this product cannot overflow: it
        // stays below 3 * 10^18.
        const auto bytes = static_cast<std::size_t>(*width * *height * channels);
        // Checked before the picture is made, so a partly received image allocates no pixels,
        // however often it is tried again.
        if (rest_.size() < bytes) {
            ranOut_ = true;
            return Error{where + ": the stream ends inside it"};
        }
        Result<PixelImage> image =
            PixelImage::make(static_cast<int>(*width), static_cast<int>(*height));
        if (!image) return image;
        const auto* sample = reinterpret_cast<const unsigned char*>(rest_.data());
        for (int y = 0; y < image->height(); ++y) {
            std::uint32_t* row = image->row(y);
            if (channels == 1) {
                // Grey, as nearly every picture comes: one sample in all three channels, a loop
                // the compiler vectorises.
                for (int x = 0; x < image->width(); ++x) row[x] = sample[x] * 0x010101u;
                sample += image->width();
                continue;
            }
            for (int x = 0; x < image->width(); ++x, sample += 3) {
                row[x] = std::uint32_t{sample[0]} << 16 | std::uint32_t{sample[1]} << 8 | sample[2];
            }
        }
        rest_.remove_prefix(bytes);
        return image;
    }

    bool ranOut() const { return ranOut_; }
    /// The bytes of the stream read so far.
    std::size_t used() const { return stream_.size() - rest_.size(); }

  private:
    void skipSpace() {
        while (!rest_.empty()) {
            if (rest_[0] == '#') {
                const std::size_t end = rest_.find('\n');
                // The newline itself stays and is skipped as space in the next round. A comment
                // with no newline yet uses up all that is left.
                rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
            } else if (std::isspace(static_cast<unsigned char>(rest_[0]))) {
                rest_.remove_prefix(1);
            } else {
                return;
            }
        }
    }

    std::optional<long> number() {
        skipSpace();
        long value = 0;
        std::size_t digits = 0;
        for (; digits < rest_.size() && digits < 9 &&
               std::isdigit(static_cast<unsigned char>(rest_[digits]));
             ++digits) {
            value = value * 10 + (rest_[digits] - '0');
        }
        // Digits that touch the end may go on in the next piece: "12" could be the start of "120".
        // A number therefore counts only once the whitespace after it has been seen.
        if (digits == rest_.size()) ranOut_ = true;
        if (digits == 0 || digits == rest_.size() ||
            !std::isspace(static_cast<unsigned char>(rest_[digits]))) {
            return std::nullopt;
        }
        rest_.remove_prefix(digits);
        return value;
    }

    std::string_view stream_;
    std::string_view rest_;
    std::size_t count_;
    bool ranOut_ = false;
};

}  // namespace

Result<void> PnmStream::take(std::string_view piece) {
    buffer_.append(piece);
    std::string_view rest(buffer_);
    for (;;) {
        // The reader works on its own view, so whatever it skipped or half read is forgotten
        // unless used() is applied to `rest` below.
        PnmReader reader(rest, read_);
        if (reader.atEnd()) break;
        Result<PixelImage> image = reader.next();
        // This test has to come before the next one: running out means waiting for more, while
        // another error ends the stream.
        if (!image && reader.ranOut()) break;
        if (!image) return image.error();
        rest.remove_prefix(reader.used());
        ++read_;
        if (auto taken = sink_(std::move(image).value()); !taken) return taken;
    }
    // What is left is the start of an image, or space between two.
    buffer_.erase(0, buffer_.size() - rest.size());
    return {};
}

Result<std::size_t> PnmStream::end() {
    // After a successful take() the buffer holds no complete image, so next() is called here only
    // for its error message. Trailing space or comments do not count as an image.
    PnmReader reader(buffer_, read_);
    if (reader.atEnd()) return read_;
    Result<PixelImage> image = reader.next();
    return image.error();
}

Result<std::size_t> readPnmImages(std::string_view stream, const PictureSink& sink) {
    PnmStream reader(sink);
    // A stream that stops inside an image passes take() without an error; end() reports it.
    if (auto read = reader.take(stream); !read) return read.error();
    return reader.end();
}

}  // namespace kit::probe
