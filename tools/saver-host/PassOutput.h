#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/PixelImage.h"
#include "drawing/RendererFactory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/screensaver/ScreenSaverView.h"
#include "tools/saver-host/PassPicture.h"
#include "tools/saver-host/PassRecorder.h"
#include "tools/saver-host/PictureMemory.h"
#include "tools/saver-host/PngWriter.h"

namespace kit {

/// Where a host's passes go, each named by its field. Every field has its default written
/// out, so that a caller names only those it sets (GCC warns of a field left out otherwise).
struct PassOutputSettings {
    /// The stream the recording goes to, or nullptr for none.
    std::ostream* record = nullptr;
    /// The recording's name in messages.
    std::string recordName = "the recording";
    /// Whether passes are painted onto a picture (to show or to write).
    bool paint = false;
    /// The renderer that paints them, by a name the host's options have checked.
    std::string_view renderer = RendererFactory::defaultName;
    /// The PNG file to write, "" for none; needs `paint`. Every "%d" in it is replaced by the
    /// pass number, and then every pass is written.
    std::string png = {};
};

/// Runs a host's display passes: each pass's drawing goes once through the view's drawRect,
/// and from there to the recording (if any) and onto the picture (if passes are painted),
/// which PNG files may then be written from.
class PassOutput {
  public:
    /// Throws HostError (failed) for a renderer that cannot be made here, and
    /// std::invalid_argument for a PNG without painting.
    explicit PassOutput(const PassOutputSettings& settings);

    /// Paints into pictures in `memory` from now on, or in the host's own with nullptr
    /// (PassPicture::paintInto).
    void paintInto(PictureMemory* memory);
    /// Lets go of the picture and of the memory it lies in, which is about to go away; passes
    /// are not painted again until the next resize.
    void dropPicture() noexcept;
    /// Lets go of the memory the picture lies in, which is about to go away, at the end of the
    /// passes: the picture moves into the host's own memory only when finish() still writes
    /// it, and goes otherwise, since a large one would take as much memory again.
    void leaveMemory();

    /// Gives the picture the view's size, every pixel black; for the start and each resize.
    /// Throws HostError (failed) when there is no picture of that size.
    void resize(NSSize size);

    /// One display pass of `rect` at `time` ns on the host's clock. Throws HostError (failed)
    /// when the recording, the painting or a numbered PNG fails.
    void runPass(ScreenSaverView& view, Nanoseconds time, NSRect rect);

    /// The picture as last painted, or nullptr when passes are not painted.
    const PixelImage* picture() const { return picture_ ? picture_->image() : nullptr; }

    /// The parts of the picture that changed since the last call (PassPicture::takeChanges),
    /// as they stay until the next call.
    std::span<const PixelRect> takeChanges();

    std::uint64_t passCount() const { return passes_; }

    /// Writes the last pass as PNG when a plain PNG name was given and that pass was painted
    /// whole (a failure may leave it half painted). Throws HostError (failed) when it cannot.
    void finish() const;

  private:
    std::optional<PassRecorder> recorder_;
    std::optional<PassPicture> picture_;
    std::optional<PngWriter> png_;
    std::uint64_t passes_ = 0;
};

}  // namespace kit
