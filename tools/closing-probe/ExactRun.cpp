#include "tools/closing-probe/ExactRun.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>

#include "tools/closing-probe/InParallel.h"
#include "tools/closing-probe/Panel.h"
#include "tools/closing-probe/Report.h"

namespace kit::probe {

namespace {

// A case's exact pictures, shared by the renderers that drew it.
struct SharedExact {
    std::once_flag made;
    std::optional<ExactCase> pictures;
    /// The tasks yet to be measured against it.
    std::size_t uses = 0;
};

struct Task {
    std::size_t renderer;
    std::size_t index;
    bool shown = false;
};

// The panel's pictures of the exact picture with the hair, and of the renderer's against it.
Result<ExactPanel> exactPanelOf(CasePictures& drawn, const ExactCase& exact, double nearRadius) {
    Result<PixelImage> exactPicture = pictureOf(exact.withHair);
    if (!exactPicture) return exactPicture.error();
    const CasePictures against{std::move(drawn.withHair), std::move(exactPicture).value(),
                               drawn.placed};
    Result<PanelPictures> panel = panelOf(against, nearRadius);
    if (!panel) return panel.error();
    return ExactPanel{panel->clean, panel->difference};
}

std::vector<Task> tasksOf(const Report& report, ExactChoice choice) {
    std::vector<Task> tasks;
    for (std::size_t r = 0; r < report.results.size(); ++r) {
        const std::vector<CaseResult>& cases = report.results[r].cases;
        std::vector<bool> chosen(cases.size(), choice == ExactChoice::all);
        std::vector<bool> shown(cases.size(), false);
        for (const ShownCase& one : report.shown[r]) chosen[one.index] = shown[one.index] = true;
        if (choice == ExactChoice::shown) {
            for (std::size_t i = 0; i < cases.size(); ++i) {
                if (!report.sweep->outlines[cases[i].outline].movable) chosen[i] = true;
            }
        }
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (chosen[i]) tasks.push_back({r, i, shown[i]});
        }
    }
    return tasks;
}

// One renderer's tasks drawn in one run of its program.
struct Batch {
    std::size_t renderer = 0;
    std::vector<std::size_t> tasks;
};

// The cases whose exact pictures a batch may want at once. Every renderer's batch of a run of
// case ids is drawn before the next run's, so that few exact pictures are held at a time, and
// the cases of the default run (a few a renderer) make one batch per renderer.
constexpr std::size_t casesAtOnce = 64;

// The tasks in `order` (by case id), cut into runs of casesAtOnce ids, each run into a batch
// per renderer.
std::vector<Batch> batchesOf(const std::vector<std::size_t>& order, const std::vector<Task>& tasks,
                             const std::function<const std::string&(std::size_t)>& idOf) {
    std::vector<Batch> batches;
    std::map<std::size_t, std::size_t> batchOfRenderer;
    std::size_t ids = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t t = order[k];
        if (k == 0 || idOf(t) != idOf(order[k - 1])) {
            if (ids++ % casesAtOnce == 0) batchOfRenderer.clear();
        }
        const auto [at, added] = batchOfRenderer.try_emplace(tasks[t].renderer, batches.size());
        if (added) batches.push_back({tasks[t].renderer, {}});
        batches[at->second].tasks.push_back(t);
    }
    return batches;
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
    const auto caseOf = [&](std::size_t t) -> const CaseResult& {
        return report.results[tasks[t].renderer].cases[tasks[t].index];
    };
    // Each case's exact pictures are made once, whichever renderers drew it, by the first
    // thread that needs them (CORE's numbers stay on their thread; the maps are plain
    // floats), and let go when the last renderer is measured against them. The tasks run case
    // by case, in batches of a few cases, so that only a few cases' pictures are held at a time.
    std::map<std::string, SharedExact> exactOf;
    for (std::size_t t = 0; t < tasks.size(); ++t) ++exactOf[caseOf(t).id].uses;
    std::vector<std::size_t> order(tasks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return caseOf(a).id < caseOf(b).id; });
    const std::vector<Batch> batches =
        batchesOf(order, tasks, [&](std::size_t t) -> const std::string& { return caseOf(t).id; });
    std::mutex mutex;
    std::vector<std::optional<ExactResult>> results(tasks.size());
    const auto release = [&](SharedExact& exact) {
        std::lock_guard lock(mutex);
        if (--exact.uses == 0) exact.pictures.reset();
    };
    const auto work = [&](std::size_t b) -> Result<void> {
        const Batch& batch = batches[b];
        // The cases with exact pictures are drawn, those without (round joins) left out.
        std::vector<std::size_t> drawn;
        std::vector<CaseDrawing> drawings;
        for (const std::size_t t : batch.tasks) {
            const CaseResult& c = caseOf(t);
            SharedExact& exact = exactOf.at(c.id);
            std::call_once(exact.made, [&] {
                Result<ExactCase> made =
                    exactCaseOf(report.sweep->outlines[c.outline], c.width, c.join, c.placement);
                if (made) exact.pictures = std::move(made).value();
            });
            if (!exact.pictures) {
                release(exact);
                continue;
            }
            drawn.push_back(t);
            drawings.push_back(drawingOf(*report.sweep, c));
        }
        const auto measure = [&](std::size_t k, CasePictures pictures) -> Result<void> {
            const std::size_t t = drawn[k];
            SharedExact& exact = exactOf.at(caseOf(t).id);
            const double nearRadius = cornerReach(pictures.placed, drawings[k].style);
            ExactResult result{tasks[t].index,
                               exactChangeOf(*exact.pictures, pictures.placed.corner),
                               againstExact(pictures, *exact.pictures, nearRadius), std::nullopt};
            if (tasks[t].shown) {
                Result<ExactPanel> panel = exactPanelOf(pictures, *exact.pictures, nearRadius);
                if (!panel) return panel.error();
                result.panel = std::move(panel).value();
            }
            release(exact);
            results[t] = std::move(result);
            return {};
        };
        return drawCases(*findProbeRenderer(report.results[batch.renderer].renderer), drawings,
                         measure);
    };
    if (auto ran = inParallel(batches.size(), jobs, work, progress); !ran) return ran.error();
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
