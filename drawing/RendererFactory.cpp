#include "drawing/RendererFactory.h"

#include <algorithm>
#include <iterator>

#include "drawing/agg/AggRenderer.h"
#include "drawing/cairo/CairoRenderer.h"
#include "drawing/qt/QtRenderer.h"
#include "drawing/x11/X11Renderer.h"

namespace kit {

namespace {

struct Entry {
    std::string_view name;
    Result<std::unique_ptr<Renderer>> (*make)(const StrokeStyle& style);
};

template <class Backend>
Result<std::unique_ptr<Renderer>> makeAlways(const StrokeStyle& style) {
    return std::unique_ptr<Renderer>(std::make_unique<Backend>(style));
}

// Every backend of this build, the default first.
constexpr Entry entries[] = {
    {"cairo", makeAlways<CairoRenderer>},
    {"qt", QtRenderer::make},
    {"agg", makeAlways<AggRenderer>},
    {"x11", X11Renderer::make},
};
static_assert(entries[0].name == RendererFactory::defaultName);

const Entry* find(std::string_view name) {
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
                                    [name](const Entry& e) { return e.name == name; });
    return entry == std::end(entries) ? nullptr : entry;
}

}  // namespace

std::vector<std::string> RendererFactory::names() {
    std::vector<std::string> list;
    for (const Entry& entry : entries) list.emplace_back(entry.name);
    return list;
}

bool RendererFactory::has(std::string_view name) {
    return find(name) != nullptr;
}

Result<std::unique_ptr<Renderer>> RendererFactory::make(std::string_view name,
                                                        const StrokeStyle& style) {
    const Entry* entry = find(name);
    if (!entry) return Error{"no renderer \"" + std::string(name) + "\" in this build"};
    return entry->make(style);
}

}  // namespace kit
