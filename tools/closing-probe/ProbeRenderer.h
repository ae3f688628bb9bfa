#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"
#include "tools/closing-probe/RoundingGrid.h"
#include "tools/closing-probe/external/BatchDrawing.h"

namespace kit::probe {

/// How a renderer's rounding was found.
enum class Provenance {
    /// Read from the library's source.
    source,
    /// Measured, by drawing cases and seeing where the pictures change.
    measurement,
};

/// "from its source", "by measurement".
const char* nameOf(Provenance provenance);

/// What the probe knows of a renderer. These are facts of its entry below, and nothing else
/// in the probe looks a renderer's facts up by its name.
struct RendererTraits {
    /// Where it rounds coordinates; nothing when that is not known, and then no straddles
    /// are made for it.
    std::optional<RoundingGrid> rounding;
    Provenance roundingFound = Provenance::source;
    /// The rounding in a sentence, for the report.
    std::string roundingDescription;
    /// Whether it paints partial coverage at edges (anti-aliases), rather than whole pixels.
    bool paintsAlpha = true;
    /// Whether it draws in the probe's own process, rather than in a program the probe runs.
    bool inProcess = true;
};

/// A renderer the probe draws with: its name, traits, version and how to make it.
struct ProbeRenderer {
    std::string name;
    RendererTraits traits;
    /// The version it draws with, as its library tells it here; fails when it cannot be had
    /// (the X server's, without a display).
    std::function<Result<std::string>()> version;
    /// A renderer in process that strokes in `style`; fails for one that cannot work here.
    /// Empty for a renderer outside the process.
    std::function<Result<std::unique_ptr<Renderer>>(const StrokeStyle& style)> make;
    /// A renderer outside the process draws batches of cases in one run of its program;
    /// empty for one in process.
    BatchDrawing drawBatch;
    /// The command that installs it, for one found at run time; empty for the kit's own.
    std::string install;
    /// How to draw one of the probe's exported files with the renderer's own tool, FILE
    /// standing for the file's name less its extension: what a report to its maintainers
    /// shows. Empty for the kit's own.
    std::string ownTool;
    /// The most pixels of pictures a batch of one outside the process holds at once: fewer,
    /// larger batches spare starts of its program.
    double batchPixels = 64e6;
};

/// Whether the renderer works here: the one in process can be made, the program outside is
/// installed. Fails saying why not, and how to install what is missing.
Result<void> usableHere(const ProbeRenderer& renderer);

/// Every renderer the probe knows: the kit's own, those of this build without an entry of
/// their own with traits that say nothing is known of them.
const std::vector<ProbeRenderer>& probeRenderers();

/// The renderer of that name; nothing for a name the probe does not know.
const ProbeRenderer* findProbeRenderer(std::string_view name);

/// Every renderer's name, in the order of probeRenderers().
std::vector<std::string> probeRendererNames();

}  // namespace kit::probe
