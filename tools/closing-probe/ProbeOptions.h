#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/closing-probe/ExactRun.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// The probe's command line (docs/closing-probe.md).
struct ProbeOptions {
    /// The renderers to probe, by name; empty for every one of the build that works here.
    std::vector<std::string> renderers;
    /// The HTML report.
    std::string output = "closing-probe.html";
    /// The raw results; empty for the report's name with ".csv" in place of its extension.
    std::string csv;
    /// A folder to write the panels' pictures into as PNG files too; empty for none.
    std::string pictures;
    /// A folder to write every case's outlines into as SVG, PDF and PostScript; empty for
    /// none.
    std::string exportFolder;
    /// A folder to write every case's exact pictures into as Portable Float Maps; empty for
    /// none.
    std::string exactPictures;
    /// The cases measured against their exact pictures.
    ExactChoice exact = ExactChoice::shown;
    SweepChoice sweep = defaultSweepChoice();
    /// The id of the one case to draw again, in place of the sweep; empty for the sweep.
    std::string caseId;
    /// Worst cases shown per renderer.
    int panels = 4;
    /// Threads; 0 for one per core this process may run on.
    int jobs = 0;
    bool help = false;
    bool version = false;

    /// The shapes, sizes, turns, widths and placements a run draws when told nothing else.
    static SweepChoice defaultSweepChoice();
    /// Where the raw results go.
    std::string csvPath() const;
    /// Where the panels' pictures and the exported files go: as asked, or for a single case
    /// a folder named after it; empty for none.
    std::string picturesFolder() const;
    std::string exportFolderPath() const;
};

/// Reads the arguments after the program name. Options take one or two dashes and their
/// value as the next argument or after '='. Fails with one line for anything it cannot take.
Result<ProbeOptions> parseProbeOptions(const std::vector<std::string>& arguments);

/// The usage text, several lines.
std::string probeUsage();

}  // namespace kit::probe
