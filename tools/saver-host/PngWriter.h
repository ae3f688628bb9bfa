#pragma once

#include <cstdint>
#include <string>

#include "drawing/PixelImage.h"

namespace kit {

/// Writes a host's picture as PNG files: after every pass when the name holds "%d" (each
/// replaced by the pass number), or once, at the end, the last pass's picture.
class PngWriter {
  public:
    explicit PngWriter(std::string name);

    /// Whether a file is written after every pass, rather than once at the end.
    bool numbered() const { return numbered_; }

    /// After pass `pass` painted `picture`: writes it, for a numbered name. Throws HostError
    /// (failed) when it cannot.
    void passPainted(const PixelImage& picture, std::uint64_t pass) const;
    /// At the end: writes the last pass's `picture`, for a plain name. Throws HostError
    /// (failed) when it cannot.
    void finish(const PixelImage& picture) const;

    /// The name of pass `pass`'s PNG for a pattern holding "%d".
    static std::string numberedName(const std::string& pattern, std::uint64_t pass);

  private:
    void write(const PixelImage& picture, const std::string& name) const;

    std::string name_;
    bool numbered_;
};

}  // namespace kit
