#include "tools/closing-probe/ExactRun.h"

#include <map>
#include <mutex>
#include <optional>

#include "tools/closing-probe/InParallel.h"
#include "tools/closing-probe/Report.h"

namespace kit::probe {

namespace {

struct Task {
    std::size_t renderer;
    std::size_t index;
};

std::vector<Task> tasksOf(const Report& report, ExactChoice choice) {
    std::vector<Task> tasks;
    for (std::size_t r = 0; r < report.results.size(); ++r) {
        const std::vector<CaseResult>& cases = report.results[r].cases;
        std::vector<bool> chosen(cases.size(), choice == ExactChoice::all);
        if (choice == ExactChoice::shown) {
            for (std::size_t i = 0; i < cases.size(); ++i) {
                chosen[i] = !report.sweep->outlines[cases[i].outline].movable;
            }
            for (const ShownCase& shown : report.shown[r]) chosen[shown.index] = true;
        }
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (chosen[i]) tasks.push_back({r, i});
        }
    }
    return tasks;
}

}  // namespace

long RendererExact::faithful() const {
    long count = 0;
    for (const ExactResult& c : cases) count += c.against.faithful();
    return count;
}

const ExactResult* RendererExact::worst() const {
    const ExactResult* worst = nullptr;
    for (const ExactResult& c : cases) {
        if (!c.against.faithful() &&
            (!worst || c.against.largestExcess > worst->against.largestExcess)) {
            worst = &c;
        }
    }
    return worst;
}

Result<std::vector<RendererExact>> measureAgainstExact(
    const Report& report, ExactChoice choice, int jobs,
    const std::function<void(std::size_t done, std::size_t total)>& progress) {
    std::vector<RendererExact> measured(report.results.size());
    if (choice == ExactChoice::none) return measured;
    const std::vector<Task> tasks = tasksOf(report, choice);
    // Each case's exact pictures once, whichever renderers drew it, made on the thread that
    // first needs them (CORE's numbers stay on their thread; the maps are plain floats).
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const std::optional<ExactCase>>> exactOf;
    std::vector<std::optional<ExactResult>> results(tasks.size());
    const auto work = [&](std::size_t t) -> Result<void> {
        const RendererResults& renderer = report.results[tasks[t].renderer];
        const CaseResult& c = renderer.cases[tasks[t].index];
        const Outline& outline = report.sweep->outlines[c.outline];
        std::shared_ptr<const std::optional<ExactCase>> exact;
        {
            std::lock_guard lock(mutex);
            if (const auto found = exactOf.find(c.id); found != exactOf.end())
                exact = found->second;
        }
        if (!exact) {
            Result<ExactCase> made = exactCaseOf(outline, c.width, c.join, c.placement);
            exact = std::make_shared<const std::optional<ExactCase>>(
                made ? std::optional(std::move(made).value()) : std::nullopt);
            std::lock_guard lock(mutex);
            exactOf.emplace(c.id, exact);
        }
        if (!*exact) return {};
        const StrokeStyle style = probeStyle(c.width, c.join);
        Result<CasePictures> pictures = drawCase(*findProbeRenderer(renderer.renderer), outline,
                                                 style, frameFor(outline, style), c.placement);
        if (!pictures) return pictures.error();
        results[t] =
            ExactResult{tasks[t].index, exactChangeOf(**exact, pictures->placed.corner),
                        againstExact(*pictures, **exact, cornerReach(pictures->placed, style))};
        return {};
    };
    if (auto ran = inParallel(tasks.size(), jobs, work, progress); !ran) return ran.error();
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        RendererExact& into = measured[tasks[t].renderer];
        if (results[t]) {
            into.cases.push_back(std::move(*results[t]));
        } else {
            ++into.leftOut;
        }
    }
    return measured;
}

}  // namespace kit::probe
