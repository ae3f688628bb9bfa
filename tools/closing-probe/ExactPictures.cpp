/*
 * Works out the exact coverage maps of cases and writes them as portable float maps. exactCaseOf
 * places an outline and strokes it with and without the hair, and any step that fails hands its
 * error straight on. writeExactPictures first reduces the renderers' cases to one per id, then has
 * the worker threads compute the maps unlocked and take the mutex for writing files and noting the
 * ids left out.
 */
#include "tools/closing-probe/ExactPictures.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/closing-probe/InParallel.h"
#include "tools/closing-probe/exact/ExactStroke.h"
#include "tools/closing-probe/exact/PortableFloatMap.h"

namespace kit::probe {

namespace {

Result<exact::CoverageMap> coverageOf(const NSBezierPath& path, const StrokeStyle& style,
                                      const Frame& frame) {
    Result<std::vector<NSPoint>> vertices = exact::closedOutlineOf(path);
    if (!vertices) return vertices.error();
    Result<exact::ExactStroke> stroke = exact::ExactStroke::make(*vertices, style);
    if (!stroke) return stroke.error();
    return stroke->coverage({0, 0, frame.width, frame.height});
}

}  // namespace

Result<ExactCase> exactCaseOf(const Outline& outline, float width, LineJoin join,
                              const Placement& placement) {
    const StrokeStyle style = probeStyle(width, join);
    // The frame comes from the outline before it is placed and serves both strokes, so the two
    // maps have the same size and can be compared pixel by pixel.
    const Frame frame = frameFor(outline, style);
    const PlacedOutline placed = place(outline, placement);
    Result<exact::CoverageMap> withHair = coverageOf(placed.hair, style, frame);
    if (!withHair) return withHair.error();
    Result<exact::CoverageMap> clean = coverageOf(placed.clean, style, frame);
    if (!clean) return clean.error();
    return ExactCase{std::move(withHair).value(), std::move(clean).value()};
}

std::vector<std::string> exactPictureFilesOf(const std::string& id) {
    return {id + "-with-hair.pfm", id + "-clean.pfm"};
}

Result<std::vector<std::string>> writeExactPictures(
    const std::string& folder, const Sweep& sweep, const std::vector<RendererResults>& results,
    int jobs, const std::function<void(std::size_t done, std::size_t total)>& progress) {
    const std::filesystem::path into(folder);
    std::error_code error;
    std::filesystem::create_directories(into, error);
    if (error) return Error{quoteForTerminal(folder) + ": cannot make the folder"};
    std::set<std::string> seen;
    std::vector<const CaseResult*> cases;
    for (const RendererResults& renderer : results) {
        for (const CaseResult& c : renderer.cases) {
            // insert tells whether the id is new, so a case that three renderers drew is queued
            // once. The pointers lead into `results`, which has to stay unchanged until the
            // threads are done.
            if (seen.insert(c.id).second) cases.push_back(&c);
        }
    }
    std::mutex mutex;
    std::vector<std::string> leftOut;
    // Each thread keeps its exact numbers to itself: CORE's memory pools are per thread.
    const auto work = [&](std::size_t i) -> Result<void> {
        const CaseResult& c = *cases[i];
        const Result<ExactCase> pictures =
            exactCaseOf(sweep.outlines[c.outline], c.width, c.join, c.placement);
        std::lock_guard lock(mutex);
        // A case without exact pictures is noted and does not stop the run. With several threads
        // the ids are listed in the order the cases finish, not in that of the sweep.
        if (!pictures) {
            leftOut.push_back(c.id);
            return {};
        }
        const std::vector<std::string> names = exactPictureFilesOf(c.id);
        // In the order of exactPictureFilesOf, the hair first; changing one order alone would swap
        // the files' contents.
        const exact::CoverageMap* maps[] = {&pictures->withHair, &pictures->clean};
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string path = (into / names[k]).string();
            if (!replaceFileContents(path, exact::portableFloatMapOf(*maps[k]))) {
                return Error{quoteForTerminal(path) + ": cannot write"};
            }
        }
        return {};
    };
    if (auto written = inParallel(cases.size(), jobs, work, progress); !written) {
        return written.error();
    }
    return leftOut;
}

}  // namespace kit::probe
