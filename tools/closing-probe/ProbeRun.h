#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "drawing/PixelImage.h"
#include "drawing/Renderer.h"
#include "tools/closing-probe/Effect.h"
#include "tools/closing-probe/PixelDifference.h"
#include "tools/closing-probe/Placement.h"
#include "tools/closing-probe/ProbeRenderer.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// One case drawn by one renderer: an outline, a style and a placement.
struct CaseResult {
    /// The case's id (CaseId.h).
    std::string id;
    /// The outline's index in the sweep.
    std::size_t outline = 0;
    float width = 1;
    LineJoin join = LineJoin::miter;
    Placement placement;
    /// The extra vertex less the corner, as placed.
    NSPoint hair;
    /// Whether the hair's ends round to different cells of the renderer's grid.
    bool hairStraddles = false;
    /// Whether an end of the hair lies on a tie of the renderer's grid, so that whether it
    /// straddles rests on how the renderer breaks ties.
    bool hairEndOnTie = false;
    PixelDifference difference;
    /// What the hair does, named from the difference.
    Effect effect = Effect::none;
};

/// Every case of a sweep, drawn by one renderer, in the sweep's order.
struct RendererResults {
    std::string renderer;
    RendererTraits traits;
    /// Its version, or why it could not be had.
    std::string version;
    std::vector<CaseResult> cases;
    /// Straddling placements that could not be made, the hair being too short once placed.
    long impossibleStraddles = 0;
};

/// Both pictures of one case, white on black.
struct CasePictures {
    PixelImage withHair;
    PixelImage clean;
    PlacedOutline placed;
};

/// Draws a case's outline with and without its hair in `style`, each into an image of the
/// frame's size, with a renderer in process or the program of one outside it.
Result<CasePictures> drawCase(const ProbeRenderer& renderer, const Outline& outline,
                              const StrokeStyle& style, const Frame& frame,
                              const Placement& placement);

/// A case to draw again: its outline in a style, in its frame, at a placement.
struct CaseDrawing {
    const Outline* outline = nullptr;
    StrokeStyle style = platformStrokeStyle;
    Frame frame;
    Placement placement;
};

/// How a case of a sweep's results is drawn.
CaseDrawing drawingOf(const Sweep& sweep, const CaseResult& result);

/// Hands over the pictures of each case drawn, with the case's index.
using CasePicturesSink = std::function<Result<void>(std::size_t index, CasePictures pictures)>;

/// Draws each case as drawCase does and hands `sink` its pictures, case by case, in order. A
/// renderer outside the process draws them all in one run of its program, and none when there
/// are no cases. Fails as drawCase does, or with the sink's first failure.
Result<void> drawCases(const ProbeRenderer& renderer, std::span<const CaseDrawing> cases,
                       const CasePicturesSink& sink);

/// Runs the sweep with each renderer by name (each one the probe knows) on `jobs` threads, each
/// thread with renderers of its own. `progress` is called on the calling thread now and then with
/// the cases done and their total, and once more at the end. Fails with the first renderer that
/// cannot be made or cannot paint.
Result<std::vector<RendererResults>> runSweep(
    const Sweep& sweep, const std::vector<std::string>& renderers, int jobs,
    const std::function<void(std::size_t done, std::size_t total)>& progress);

}  // namespace kit::probe
