#include "tools/closing-probe/Report.h"

#include <memory>
#include <numeric>

#include "tools/closing-probe/ProbeRenderer.h"

namespace kit::probe {

namespace {

Result<ShownCase> showCase(const Sweep& sweep, const RendererResults& results, std::size_t index) {
    const CaseResult& c = results.cases[index];
    const Outline& outline = sweep.outlines[c.outline];
    const StrokeStyle style = probeStyle(c.width, c.join);
    const ProbeRenderer* entry = findProbeRenderer(results.renderer);
    if (!entry) return Error{"no renderer \"" + results.renderer + "\" known to the probe"};
    Result<CasePictures> pictures =
        drawCase(*entry, outline, style, frameFor(outline, style), c.placement);
    if (!pictures) return pictures.error();
    Result<PanelPictures> panel = panelOf(*pictures, cornerReach(pictures->placed, style));
    if (!panel) return panel.error();
    return ShownCase{index, std::move(panel).value()};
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
        std::vector<ShownCase>& shown = report.shown.emplace_back();
        for (const std::size_t index : report.summaries.back().worst) {
            Result<ShownCase> one = showCase(*report.sweep, results, index);
            if (!one) return one.error();
            shown.push_back(std::move(one).value());
        }
    }
    return {};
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
