#include "tools/closing-probe/Report.h"

#include <memory>
#include <numeric>

#include "tools/closing-probe/InParallel.h"
#include "tools/closing-probe/ProbeRenderer.h"

namespace kit::probe {

namespace {

// A renderer's panels: its worst cases drawn again, in one run of its program for a renderer
// outside the process.
Result<std::vector<ShownCase>> panelsOf(const Sweep& sweep, const RendererResults& results,
                                        const std::vector<std::size_t>& worst) {
    const ProbeRenderer* entry = findProbeRenderer(results.renderer);
    if (!entry) return Error{"no renderer \"" + results.renderer + "\" known to the probe"};
    std::vector<CaseDrawing> drawings;
    for (const std::size_t index : worst)
        drawings.push_back(drawingOf(sweep, results.cases[index]));
    std::vector<ShownCase> shown;
    const auto show = [&](std::size_t k, CasePictures pictures) -> Result<void> {
        Result<PanelPictures> panel =
            panelOf(pictures, cornerReach(pictures.placed, drawings[k].style));
        if (!panel) return panel.error();
        shown.push_back({worst[k], std::move(panel).value()});
        return {};
    };
    if (auto drawn = drawCases(*entry, drawings, show); !drawn) return drawn.error();
    return shown;
}

}  // namespace

Result<void> addSummariesAndPanels(Report& report, int panels, bool everyCase) {
    for (const RendererResults& results : report.results) {
        report.summaries.push_back(summarise(results, *report.sweep, panels));
        if (everyCase) {
            std::vector<std::size_t>& worst = report.summaries.back().worst;
            worst.resize(results.cases.size());
            std::iota(worst.begin(), worst.end(), 0);
        }
    }
    report.shown.resize(report.results.size());
    const auto show = [&report](std::size_t r) -> Result<void> {
        Result<std::vector<ShownCase>> shown =
            panelsOf(*report.sweep, report.results[r], report.summaries[r].worst);
        if (!shown) return shown.error();
        report.shown[r] = std::move(shown).value();
        return {};
    };
    return inParallel(report.results.size(), report.jobs, show, [](std::size_t, std::size_t) {});
}

std::vector<PictureFile> pictureFilesOf(const Report& report) {
    std::vector<PictureFile> files;
    for (std::size_t r = 0; r < report.shown.size(); ++r) {
        for (std::size_t k = 0; k < report.shown[r].size(); ++k) {
            const ShownCase& shown = report.shown[r][k];
            const PanelPictures& p = shown.pictures;
            const RendererResults& results = report.results[r];
            const std::string stem = results.renderer + "-" + results.cases[shown.index].id + "-";
            for (const auto& [part, png] : {std::pair{"with-hair", &p.withHair},
                                            {"clean", &p.clean},
                                            {"difference", &p.difference},
                                            {"whole", &p.whole},
                                            {"with-hair-1to1", &p.withHairActualSize},
                                            {"clean-1to1", &p.cleanActualSize}}) {
                files.push_back({stem + part + ".png", png});
            }
        }
    }
    return files;
}

}  // namespace kit::probe
