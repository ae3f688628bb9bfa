#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/OperationList.h"
#include "drawing/PixelImage.h"
#include "drawing/RecordingBackend.h"
#include "drawing/Renderer.h"
#include "drawing/RendererFactory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/screensaver/ScreenSaverView.h"
#include "tools/saver-host/DamageRegion.h"
#include "tools/saver-host/PictureMemory.h"

namespace kit {

/// Runs a host's display passes: each pass's drawing goes once through the view's drawRect,
/// and from there to the recording (if any) and onto the picture (if the host shows or
/// writes one), which the chosen renderer paints. The picture keeps what was drawn last, as a
/// screen would, until the next pass paints over it.
///
/// A pass repaints only its damage: where it can paint other pixels than the pass before it
/// left (PassDamage.h). The picture after every pass is the one a whole redraw of it gives,
/// pixel for pixel. The first pass onto a picture, and a pass of another rectangle than the
/// last, are painted whole.
class PassOutput {
  public:
    /// `record`: where the recording goes, or nullptr. `png`: the PNG file name, "" for none;
    /// every "%d" in it is replaced by the pass number and then every pass is written.
    /// `picture`: whether to paint passes at all (a PNG name implies it). `renderer`: the
    /// name of the renderer that paints them, which the host's options have checked.
    /// `recordName`: the recording's name in messages. Throws HostError (failed) for a
    /// renderer that cannot be made here.
    PassOutput(std::ostream* record, std::string png, bool picture,
               std::string_view renderer = RendererFactory::defaultName,
               std::string recordName = "the recording");

    /// Paints into pictures in `memory` from now on, or in the host's own with nullptr. A
    /// picture painted already moves over, as it is. The memory must outlive its use: until
    /// the next call, or the output's end.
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
    const PixelImage* picture() const { return picture_ ? &*picture_ : nullptr; }

    /// The parts of the picture that changed since the last call (or since it was made):
    /// rectangles that do not overlap, holding every pixel that passes have painted since.
    std::vector<PixelRect> takeChanges();

    std::uint64_t passCount() const { return passes_; }

    /// Writes the last pass as PNG when a plain PNG name was given and that pass was painted
    /// whole (a failure may leave it half painted). Throws HostError (failed) when it cannot.
    void finish() const;

    /// The name of pass `pass`'s PNG for a pattern holding "%d".
    static std::string numberedName(const std::string& pattern, std::uint64_t pass);

  private:
    void paint(NSRect rect);
    void writePng(const std::string& name) const;

    std::ostream* record_;
    std::string recordName_;
    std::optional<RecordingBackend> recorder_;
    std::string png_;
    bool numbered_;
    std::unique_ptr<Renderer> painter_;
    PictureMemory* memory_ = nullptr;
    std::optional<PixelImage> picture_;
    // The pass being painted and the last one painted onto the picture, whose rectangle it
    // was; the first pass onto a picture has none before it.
    OperationList operations_;
    OperationList previous_;
    std::optional<NSRect> previousRect_;
    DamageRegion changes_;
    std::uint64_t passes_ = 0;
};

}  // namespace kit
