#include "tools/closing-probe/ProbeRun.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/Straddle.h"

namespace kit::probe {

namespace {

constexpr NSColor ink = NSColor::colorWithCalibratedRed(1, 1, 1, 1);

// One outline with one style, every placement of it, by one renderer.
struct Task {
    std::size_t renderer;
    std::size_t outline;
    float width;
    LineJoin join;
};

struct TaskResult {
    std::vector<CaseResult> cases;
    long impossibleStraddles = 0;
};

Result<void> paintStroke(Renderer& renderer, PixelImage& image, const NSBezierPath& path) {
    std::memset(image.data(), 0, static_cast<std::size_t>(image.stride()) * image.height());
    const PixelRect whole{0, 0, image.width(), image.height()};
    return renderer.paint(image, {&whole, 1},
                          [&path](DrawingBackend& backend) { backend.stroke(path, ink); });
}

Result<void> drawInto(Renderer& renderer, CasePictures& pictures) {
    if (auto painted = paintStroke(renderer, pictures.withHair, pictures.placed.hair); !painted) {
        return painted;
    }
    return paintStroke(renderer, pictures.clean, pictures.placed.clean);
}

Result<CasePictures> makePictures(const Frame& frame) {
    Result<PixelImage> withHair = PixelImage::make(frame.width, frame.height);
    if (!withHair) return withHair.error();
    Result<PixelImage> clean = PixelImage::make(frame.width, frame.height);
    if (!clean) return clean.error();
    return CasePictures{std::move(withHair).value(), std::move(clean).value(), {}};
}

// A thread's renderer, made afresh whenever the renderer or the style changes; tasks come in
// an order where that is seldom.
class RendererSlot {
  public:
    Result<Renderer*> rendererFor(const ProbeRenderer& entry, const StrokeStyle& style) {
        if (!renderer_ || &entry != entry_ || !(style == style_)) {
            renderer_.reset();
            Result<std::unique_ptr<Renderer>> made = entry.make(style);
            if (!made) return made.error();
            renderer_ = std::move(made).value();
            entry_ = &entry;
            style_ = style;
        }
        return renderer_.get();
    }

  private:
    std::unique_ptr<Renderer> renderer_;
    const ProbeRenderer* entry_ = nullptr;
    StrokeStyle style_ = platformStrokeStyle;
};

// A task's cases before they are drawn: its frame and style, and every placement of it.
struct PreparedTask {
    StrokeStyle style;
    Frame frame;
    std::vector<Placement> placements;
    long impossibleStraddles = 0;
};

PreparedTask prepare(const Sweep& sweep, const Task& task, const ProbeRenderer& entry) {
    const Outline& outline = sweep.outlines[task.outline];
    PreparedTask prepared{probeStyle(task.width, task.join), {}, {}, 0};
    prepared.frame = frameFor(outline, prepared.style);
    prepared.placements =
        sweep.only ? std::vector{*sweep.only}
                   : placementsOf(outline, prepared.frame, entry.traits.rounding, sweep.grid,
                                  sweep.straddles, prepared.impossibleStraddles);
    return prepared;
}

CaseResult resultOf(const Sweep& sweep, const Task& task, const ProbeRenderer& entry,
                    const PreparedTask& prepared, const Placement& placement,
                    const PlacedOutline& placed, const PixelImage& withHair,
                    const PixelImage& clean) {
    const std::optional<RoundingGrid>& rounding = entry.traits.rounding;
    const int height = prepared.frame.height;
    const PixelDifference difference =
        compare(withHair, clean, placed.corner, cornerReach(placed, prepared.style));
    return {caseIdOf(sweep.outlines[task.outline], task.width, task.join, placement),
            task.outline,
            task.width,
            task.join,
            placement,
            NSPoint{placed.extraVertex.x - placed.corner.x, placed.extraVertex.y - placed.corner.y},
            rounding && hairStraddles(*rounding, placed, height),
            rounding && hairEndOnTie(*rounding, placed, height),
            difference,
            effectOf(difference, placed.corner, centreOf(placed))};
}

Result<TaskResult> runTask(const Sweep& sweep, const Task& task, const ProbeRenderer& entry,
                           RendererSlot& slot) {
    const PreparedTask prepared = prepare(sweep, task, entry);
    Result<Renderer*> renderer = slot.rendererFor(entry, prepared.style);
    if (!renderer) return renderer.error();
    Result<CasePictures> pictures = makePictures(prepared.frame);
    if (!pictures) return pictures.error();

    TaskResult result{{}, prepared.impossibleStraddles};
    for (const Placement& placement : prepared.placements) {
        pictures->placed = place(sweep.outlines[task.outline], placement);
        if (auto drawn = drawInto(**renderer, *pictures); !drawn) {
            return Error{entry.name + ": " + drawn.error().message};
        }
        result.cases.push_back(resultOf(sweep, task, entry, prepared, placement, pictures->placed,
                                        pictures->withHair, pictures->clean));
    }
    return result;
}

// Takes a batch's pictures, which come two a case, with the hair and then without: checks each
// against its case's frame, and hands `pair` both pictures of each case in turn.
class PicturePairing {
  public:
    using Pair = std::function<Result<void>(PixelImage withHair, PixelImage clean)>;

    PicturePairing(std::span<const CaseDrawing> cases, Pair pair)
        : cases_(cases), pair_(std::move(pair)) {}

    PictureSink sink() {
        return [this](PixelImage picture) { return take(std::move(picture)); };
    }
    /// The cases whose pictures have come.
    std::size_t paired() const { return paired_; }

  private:
    Result<void> take(PixelImage picture) {
        if (paired_ == cases_.size()) return Error{"drew more pictures than cases"};
        const Frame& frame = cases_[paired_].frame;
        if (picture.width() != frame.width || picture.height() != frame.height) {
            return Error{"drew a picture of " + std::to_string(picture.width()) + " x " +
                         std::to_string(picture.height()) + " pixels for a case of " +
                         std::to_string(frame.width) + " x " + std::to_string(frame.height)};
        }
        if (!withHair_) {
            withHair_ = std::move(picture);
            return {};
        }
        PixelImage withHair = std::move(*withHair_);
        withHair_.reset();
        ++paired_;
        return pair_(std::move(withHair), std::move(picture));
    }

    std::span<const CaseDrawing> cases_;
    Pair pair_;
    std::size_t paired_ = 0;
    std::optional<PixelImage> withHair_;
};

// Tasks for a renderer outside the process, drawn in one run of its program.
Result<std::vector<TaskResult>> runOutside(const Sweep& sweep, std::span<const Task> tasks,
                                           const ProbeRenderer& entry) {
    std::vector<PreparedTask> prepared;
    std::vector<CaseDrawing> drawings;
    for (const Task& task : tasks) {
        const PreparedTask& one = prepared.emplace_back(prepare(sweep, task, entry));
        for (const Placement& placement : one.placements) {
            drawings.push_back({&sweep.outlines[task.outline], one.style, one.frame, placement});
        }
    }
    std::vector<TaskResult> results;
    for (const PreparedTask& one : prepared) results.push_back({{}, one.impossibleStraddles});
    // The cases come in the order of `drawings`: placement k of task t.
    std::size_t t = 0, k = 0;
    const auto take = [&](std::size_t, CasePictures pictures) -> Result<void> {
        while (k == prepared[t].placements.size()) ++t, k = 0;
        results[t].cases.push_back(resultOf(sweep, tasks[t], entry, prepared[t],
                                            prepared[t].placements[k], pictures.placed,
                                            pictures.withHair, pictures.clean));
        ++k;
        return {};
    };
    if (auto drawn = drawCases(entry, drawings, take); !drawn) return drawn.error();
    return results;
}

Result<std::vector<TaskResult>> runItem(const Sweep& sweep, std::span<const Task> tasks,
                                        const ProbeRenderer& entry, RendererSlot& slot) {
    if (entry.drawBatch) return runOutside(sweep, tasks, entry);
    Result<TaskResult> one = runTask(sweep, tasks.front(), entry, slot);
    if (!one) return one.error();
    return std::vector<TaskResult>{std::move(one).value()};
}

// The tasks a worker takes at once, tasks[first] on: one for a renderer in process, as many
// as fill a batch for one outside it.
struct WorkItem {
    std::size_t first;
    std::size_t count;
};

// The batches of the renderers outside the process first, then the tasks of those in it, so
// that the longest work starts first and the short tasks fill the threads at the end.
std::vector<WorkItem> workItemsOf(const Sweep& sweep, const std::vector<Task>& tasks,
                                  const std::vector<const ProbeRenderer*>& entries) {
    std::vector<WorkItem> outside, inside;
    double pixels = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Task& task = tasks[i];
        const ProbeRenderer& entry = *entries[task.renderer];
        if (!entry.drawBatch) {
            inside.push_back({i, 1});
            continue;
        }
        const PreparedTask prepared = prepare(sweep, task, entry);
        const double taskPixels = 2.0 * prepared.frame.width * prepared.frame.height *
                                  static_cast<double>(prepared.placements.size());
        const bool sameBatch = !outside.empty() &&
                               tasks[outside.back().first].renderer == task.renderer &&
                               pixels + taskPixels <= entry.batchPixels;
        if (sameBatch) {
            ++outside.back().count;
            pixels += taskPixels;
        } else {
            outside.push_back({i, 1});
            pixels = taskPixels;
        }
    }
    outside.insert(outside.end(), inside.begin(), inside.end());
    return outside;
}

std::vector<Task> tasksOf(const Sweep& sweep, std::size_t renderers) {
    std::vector<Task> tasks;
    for (std::size_t r = 0; r < renderers; ++r) {
        for (const float width : sweep.widths) {
            for (const LineJoin join : sweep.joins) {
                for (std::size_t o = 0; o < sweep.outlines.size(); ++o) {
                    tasks.push_back({r, o, width, join});
                }
            }
        }
    }
    return tasks;
}

}  // namespace

Result<CasePictures> drawCase(const ProbeRenderer& renderer, const Outline& outline,
                              const StrokeStyle& style, const Frame& frame,
                              const Placement& placement) {
    const CaseDrawing one{&outline, style, frame, placement};
    std::optional<CasePictures> drawn;
    const auto keep = [&drawn](std::size_t, CasePictures pictures) -> Result<void> {
        drawn = std::move(pictures);
        return {};
    };
    if (auto ran = drawCases(renderer, {&one, 1}, keep); !ran) return ran.error();
    return std::move(*drawn);
}

CaseDrawing drawingOf(const Sweep& sweep, const CaseResult& result) {
    const Outline& outline = sweep.outlines[result.outline];
    const StrokeStyle style = probeStyle(result.width, result.join);
    return {&outline, style, frameFor(outline, style), result.placement};
}

Result<void> drawCases(const ProbeRenderer& renderer, std::span<const CaseDrawing> cases,
                       const CasePicturesSink& sink) {
    std::vector<PlacedOutline> placed;
    for (const CaseDrawing& c : cases) placed.push_back(place(*c.outline, c.placement));
    if (renderer.drawBatch) {
        if (cases.empty()) return {};
        std::vector<StrokeCase> strokes;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const CaseDrawing& c = cases[i];
            for (const NSBezierPath* path : {&placed[i].hair, &placed[i].clean}) {
                strokes.push_back({c.frame.width, c.frame.height, c.style, path});
            }
        }
        std::size_t k = 0;
        PicturePairing pairing(cases, [&](PixelImage withHair, PixelImage clean) {
            const std::size_t index = k++;
            return sink(index, {std::move(withHair), std::move(clean), std::move(placed[index])});
        });
        if (auto drawn = renderer.drawBatch(strokes, pairing.sink()); !drawn) {
            return Error{renderer.name + ": " + drawn.error().message};
        }
        if (pairing.paired() != cases.size()) {
            return Error{renderer.name + ": drew " + std::to_string(pairing.paired()) +
                         " cases of " + std::to_string(cases.size())};
        }
        return {};
    }
    RendererSlot slot;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Result<Renderer*> made = slot.rendererFor(renderer, cases[i].style);
        if (!made) return made.error();
        Result<CasePictures> pictures = makePictures(cases[i].frame);
        if (!pictures) return pictures.error();
        pictures->placed = std::move(placed[i]);
        if (auto drawn = drawInto(**made, *pictures); !drawn) {
            return Error{renderer.name + ": " + drawn.error().message};
        }
        if (auto taken = sink(i, std::move(pictures).value()); !taken) return taken;
    }
    return {};
}

Result<std::vector<RendererResults>> runSweep(
    const Sweep& sweep, const std::vector<std::string>& renderers, int jobs,
    const std::function<void(std::size_t done, std::size_t total)>& progress) {
    std::vector<const ProbeRenderer*> entries;
    for (const std::string& name : renderers) {
        entries.push_back(findProbeRenderer(name));
        if (!entries.back()) return Error{"no renderer \"" + name + "\" known to the probe"};
    }
    const std::vector<Task> tasks = tasksOf(sweep, renderers.size());
    const std::vector<WorkItem> items = workItemsOf(sweep, tasks, entries);
    std::vector<std::optional<TaskResult>> results(tasks.size());

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<Error> firstError;
    auto work = [&] {
        RendererSlot slot;
        for (std::size_t i; !failed && (i = next++) < items.size();) {
            const WorkItem& item = items[i];
            const ProbeRenderer& entry = *entries[tasks[item.first].renderer];
            Result<std::vector<TaskResult>> result =
                runItem(sweep, std::span(tasks).subspan(item.first, item.count), entry, slot);
            std::lock_guard lock(mutex);
            if (result) {
                for (std::size_t k = 0; k < item.count; ++k) {
                    results[item.first + k] = std::move((*result)[k]);
                }
            } else if (!firstError) {
                firstError = result.error();
                failed = true;
            }
            done += item.count;
            if (done == tasks.size() || failed) finished.notify_one();
        }
    };
    std::vector<std::jthread> threads;
    const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1), items.size());
    for (std::size_t t = 0; t < threadCount; ++t) threads.emplace_back(work);
    for (bool over = false; !over;) {
        progress(done, tasks.size());
        std::unique_lock lock(mutex);
        over = finished.wait_for(lock, std::chrono::milliseconds(100),
                                 [&] { return done == tasks.size() || failed; });
    }
    threads.clear();
    if (firstError) return *firstError;
    progress(done, tasks.size());

    std::vector<RendererResults> byRenderer;
    for (const ProbeRenderer* entry : entries) {
        Result<std::string> version = entry->version();
        byRenderer.push_back({entry->name,
                              entry->traits,
                              version ? *version : "unknown: " + version.error().message,
                              {},
                              0});
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        RendererResults& into = byRenderer[tasks[i].renderer];
        into.impossibleStraddles += results[i]->impossibleStraddles;
        into.cases.insert(into.cases.end(), results[i]->cases.begin(), results[i]->cases.end());
    }
    return byRenderer;
}

}  // namespace kit::probe
