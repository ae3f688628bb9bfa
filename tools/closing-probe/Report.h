#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/closing-probe/ExactRun.h"
#include "tools/closing-probe/Panel.h"
#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Summary.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// One worst case of a renderer, with its pictures.
struct ShownCase {
    /// Its index in the renderer's cases.
    std::size_t index = 0;
    PanelPictures pictures;
};

/// A renderer of the build that this run could not probe, and why.
struct MissingRenderer {
    std::string name;
    std::string reason;
};

/// What one run found, all that the report shows.
struct Report {
    /// How the probe was run, for the report's heading.
    std::string commandLine;
    std::string date;
    /// The machine, in one line.
    std::string machine;
    /// Where the cases' exported files are, from the report's folder; empty when they were
    /// not exported.
    std::string exportFolder;
    int jobs = 1;
    double seconds = 0;
    const Sweep* sweep = nullptr;
    std::vector<RendererResults> results;
    std::vector<RendererSummary> summaries;
    /// Per renderer, in the order of `results`.
    std::vector<std::vector<ShownCase>> shown;
    std::vector<MissingRenderer> missing;
    /// Per renderer, in the order of `results`: its cases measured against their exact
    /// pictures.
    std::vector<RendererExact> exact;
};

/// Summarises every renderer's results and draws the pictures of its `panels` worst cases
/// again, with a renderer of the same name and style, or of every case when `everyCase`: the
/// renderers on `report.jobs` threads, each one's cases in one batch. Fails when a picture
/// cannot be drawn.
Result<void> addSummariesAndPanels(Report& report, int panels, bool everyCase = false);

/// One picture of a panel as a file: its name and its PNG bytes.
struct PictureFile {
    std::string name;
    const std::string* png;
};

/// Every panel's pictures, named RENDERER-CASE-PART.png: CASE is the case's id, PART is
/// with-hair, clean, difference or whole, or with-hair-1to1 or clean-1to1 for the pictures
/// whole at their own size.
std::vector<PictureFile> pictureFilesOf(const Report& report);

}  // namespace kit::probe
