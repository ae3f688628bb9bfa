/*
 * Holds the table of renderers the probe can draw with, and what it knows of how each rounds
 * coordinates. The kit's known renderers come first, then those the factory offers without known
 * traits, then the external ones. The table is built on first use and shared from then on by the
 * lookups by name; usableHere tries whether an entry works on this machine.
 */
#include "tools/closing-probe/ProbeRenderer.h"

#include <algorithm>

#include "drawing/RendererFactory.h"
#include "tools/closing-probe/LibraryVersions.h"
#include "tools/closing-probe/external/ExternalRenderers.h"

namespace kit::probe {

namespace {

// The name is captured by value, so the maker stays valid in the table after the caller's string
// is gone.
std::function<Result<std::unique_ptr<Renderer>>(const StrokeStyle&)> builtIn(std::string name) {
    return [name](const StrokeStyle& style) { return RendererFactory::make(name, style); };
}

// Wraps a version function that can't fail, to fit the signature that returns a Result. qtVersion
// and xServerVersion are put into the table without it.
std::function<Result<std::string>()> always(std::string (*version)()) {
    return [version]() -> Result<std::string> { return version(); };
}

// The kit's own renderers. Each rounding was read from its library's source: where the
// library turns a coordinate into fixed point, and with what rounding.
std::vector<ProbeRenderer> kitRenderers() {
    // A RoundingGrid gives the step in pixels and whether rounding goes to the nearest line. At
    // 1/256 to the nearest, 10.0019 becomes 10 and 10.0020 becomes 10 + 1/256, so a hair between
    // them grows to a full step, while one from 10.0010 to 10.0015 vanishes. With a step of 1 and
    // false, 10.9 falls in pixel 10.
    return {
        {"cairo",
         {RoundingGrid{1.0 / 256, true}, Provenance::source,
          "Cairo rounds every point of a path to the nearest 1/256 pixel as it takes it, and "
          "drops a segment whose ends round to one point.",
          true, true},
         always(cairoVersion),
         builtIn("cairo"),
         {},
         {},
         {}},
        {"qt",
         {RoundingGrid{1.0 / 64, true}, Provenance::source,
          "Qt's raster engine strokes in double precision and rounds the stroke's outline to "
          "the nearest 1/64 pixel (26.6 fixed point) when it fills it.",
          true, true},
         qtVersion,
         builtIn("qt"),
         {},
         {},
         {}},
        {"agg",
         {RoundingGrid{1.0 / 256, true}, Provenance::source,
          "AGG strokes in double precision and rounds the stroke's outline to the nearest "
          "1/256 pixel (its default subpixel accuracy) when it rasterises it.",
          true, true},
         always(aggVersion),
         builtIn("agg"),
         {},
         {},
         {}},
        {"x11",
         {RoundingGrid{1, false}, Provenance::source,
          "The X server takes whole pixels: the kit's X backend sends each point as the pixel "
          "it lies in, so a segment whose ends lie in one pixel has no length.",
          false, true},
         xServerVersion,
         builtIn("x11"),
         {},
         {},
         {}},
    };
}

std::vector<ProbeRenderer> allRenderers() {
    std::vector<ProbeRenderer> renderers = kitRenderers();
    // The table above names renderers whether or not the build has them, so the absent ones go
    // before the factory's names are matched against it.
    std::erase_if(renderers, [](const ProbeRenderer& r) { return !RendererFactory::has(r.name); });
    // A renderer added to the build before the probe learns its traits is still probed,
    // on the grid alone, and the report says why it has no straddles.
    for (const std::string& name : RendererFactory::names()) {
        const bool known = std::any_of(renderers.begin(), renderers.end(),
                                       [&name](const ProbeRenderer& r) { return r.name == name; });
        if (known) continue;
        renderers.push_back({name,
                             {std::nullopt, Provenance::source,
                              "This probe does not know where this renderer rounds, so it "
                              "makes no straddles for it.",
                              true, true},
                             [] { return Result<std::string>(std::string("not known")); },
                             builtIn(name),
                             {},
                             {},
                             {}});
    }
    // These come last, so findProbeRenderer, which takes the first match, prefers a kit renderer
    // if two share a name.
    for (ProbeRenderer& outside : externalRenderers()) renderers.push_back(std::move(outside));
    return renderers;
}

}  // namespace

const char* nameOf(Provenance provenance) {
    return provenance == Provenance::source ? "from its source" : "by measurement";
}

Result<void> usableHere(const ProbeRenderer& renderer) {
    // A renderer that draws in batches is tried by asking for its version; the others by making
    // one in the platform's style, which is discarded at once. Either way the error returned is
    // the one that attempt gave.
    if (renderer.drawBatch) {
        Result<std::string> version = renderer.version();
        if (!version) return version.error();
        return {};
    }
    Result<std::unique_ptr<Renderer>> made = renderer.make(platformStrokeStyle);
    if (!made) return made.error();
    return {};
}

const std::vector<ProbeRenderer>& probeRenderers() {
    // A local static is initialised once, even when several threads call at the same time. As the
    // vector is const and lives until the program ends, pointers from findProbeRenderer stay valid
    // until then.
    static const std::vector<ProbeRenderer> renderers = allRenderers();
    return renderers;
}

const ProbeRenderer* findProbeRenderer(std::string_view name) {
    const std::vector<ProbeRenderer>& renderers = probeRenderers();
    const auto found = std::find_if(renderers.begin(), renderers.end(),
                                    [name](const ProbeRenderer& r) { return r.name == name; });
    // Null means that no entry has exactly this name; whether a found one works here is a separate
    // question for usableHere.
    return found == renderers.end() ? nullptr : &*found;
}

std::vector<std::string> probeRendererNames() {
    std::vector<std::string> names;
    for (const ProbeRenderer& renderer : probeRenderers()) names.push_back(renderer.name);
    return names;
}

}  // namespace kit::probe
