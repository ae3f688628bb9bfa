#include "tools/closing-probe/ProbeRun.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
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

Result<TaskResult> runTask(const Sweep& sweep, const Task& task, const ProbeRenderer& entry,
                           RendererSlot& slot) {
    const Outline& outline = sweep.outlines[task.outline];
    const StrokeStyle style = probeStyle(task.width, task.join);
    const std::string& name = entry.name;
    const std::optional<RoundingGrid>& rounding = entry.traits.rounding;
    Result<Renderer*> renderer = slot.rendererFor(entry, style);
    if (!renderer) return renderer.error();
    const Frame frame = frameFor(outline, style);
    Result<CasePictures> pictures = makePictures(frame);
    if (!pictures) return pictures.error();

    TaskResult result;
    const std::vector<Placement> placements =
        sweep.only ? std::vector{*sweep.only}
                   : placementsOf(outline, frame, rounding, sweep.grid, sweep.straddles,
                                  result.impossibleStraddles);
    for (const Placement& placement : placements) {
        pictures->placed = place(outline, placement);
        if (auto drawn = drawInto(**renderer, *pictures); !drawn) {
            return Error{name + ": " + drawn.error().message};
        }
        const PlacedOutline& placed = pictures->placed;
        result.cases.push_back(
            {caseIdOf(outline, task.width, task.join, placement), task.outline, task.width,
             task.join, placement,
             NSPoint{placed.extraVertex.x - placed.corner.x,
                     placed.extraVertex.y - placed.corner.y},
             rounding && hairStraddles(*rounding, placed, frame.height),
             rounding && hairEndOnTie(*rounding, placed, frame.height),
             compare(pictures->withHair, pictures->clean, placed.corner, joinReach(style))});
    }
    return result;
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

Result<CasePictures> drawCase(Renderer& renderer, const Outline& outline, const Frame& frame,
                              const Placement& placement) {
    Result<CasePictures> pictures = makePictures(frame);
    if (!pictures) return pictures;
    pictures->placed = place(outline, placement);
    if (auto drawn = drawInto(renderer, *pictures); !drawn) return drawn.error();
    return pictures;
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
    std::vector<std::optional<TaskResult>> results(tasks.size());

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<Error> firstError;
    auto work = [&] {
        RendererSlot slot;
        for (std::size_t i; !failed && (i = next++) < tasks.size();) {
            const Task& task = tasks[i];
            Result<TaskResult> result = runTask(sweep, task, *entries[task.renderer], slot);
            std::lock_guard lock(mutex);
            if (result) {
                results[i] = std::move(result).value();
            } else if (!firstError) {
                firstError = result.error();
                failed = true;
            }
            if (++done == tasks.size() || failed) finished.notify_one();
        }
    };
    std::vector<std::jthread> threads;
    const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1), tasks.size());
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
