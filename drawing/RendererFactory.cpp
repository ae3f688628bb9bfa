#include "drawing/RendererFactory.h"

#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "drawing/RendererModule.h"
#include "drawing/cairo/CairoRenderer.h"

namespace kit {

namespace {

struct Entry {
    std::string_view name;
    /// The maker of a renderer built in, or nullptr for one in a module.
    RendererMaker builtIn;
    /// The module's file, found beside the factory's own library; for a renderer in one.
    const char* module;
    /// What to install when the module's libraries are missing.
    const char* package;
};

// Every backend of this build, the default first. The modules' file names come from the
// build.
constexpr Entry entries[] = {
    {"cairo", makeRenderer<CairoRenderer>, nullptr, nullptr},
    {"qt", nullptr, KIT_QT_RENDERER_MODULE, "libqt6gui6"},
    {"agg", nullptr, KIT_AGG_RENDERER_MODULE, nullptr},
    {"x11", nullptr, KIT_X11_RENDERER_MODULE, "libx11-6"},
};
static_assert(entries[0].name == RendererFactory::defaultName);

const Entry* find(std::string_view name) {
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
                                    [name](const Entry& e) { return e.name == name; });
    return entry == std::end(entries) ? nullptr : entry;
}

// The folder of the library this code is in, where the modules lie beside it, with a slash
// at the end; "" when it cannot be told. A module is opened by its whole path: a bare name
// would be looked for along the caller's RUNPATH, and the caller of dlopen is not always this
// library (a sanitizer's runtime steps in between).
std::string moduleFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&moduleFolder), &info) || !info.dli_fname) return {};
    const std::string library = info.dli_fname;
    return library.substr(0, library.rfind('/') + 1);
}

// The maker of an entry's renderer, its module loaded the first time it is asked for. A
// module stays loaded to the end of the process: libraries such as Qt cannot be unloaded
// safely, and the next renderer of its kind comes at no cost.
Result<RendererMaker> makerOf(const Entry& entry) {
    if (entry.builtIn) return entry.builtIn;
    static std::mutex mutex;
    static RendererMaker loaded[std::size(entries)] = {};
    const std::lock_guard lock(mutex);
    RendererMaker& maker = loaded[&entry - entries];
    if (maker) return maker;
    const std::string name(entry.name);
    void* module = dlopen((moduleFolder() + entry.module).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::string message = "renderer \"" + name + "\" cannot be loaded: " + dlerror();
        if (entry.package)
            message += std::string("; install it with: sudo apt-get install ") + entry.package;
        return Error{message};
    }
    const auto entryPoint =
        reinterpret_cast<RendererMaker (*)()>(dlsym(module, "kitRendererMaker"));
    if (!entryPoint) {
        dlclose(module);
        return Error{"renderer \"" + name + "\": " + entry.module + " is no renderer module"};
    }
    maker = entryPoint();
    return maker;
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

Error RendererFactory::unknownName(std::string_view shownName,
                                   const std::vector<std::string>& known) {
    std::string list;
    for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
    return Error{"no renderer " + std::string(shownName) + " in this build (it has " + list + ")"};
}

Result<std::unique_ptr<Renderer>> RendererFactory::make(std::string_view name,
                                                        const StrokeStyle& style) {
    const Entry* entry = find(name);
    if (!entry) return unknownName("\"" + std::string(name) + "\"");
    const Result<RendererMaker> maker = makerOf(*entry);
    if (!maker) return maker.error();
    return (*maker)(style);
}

}  // namespace kit
