#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace kit::test {

namespace {

// The layers a component may include: what the kit offers it to build on.
const std::set<std::string, std::less<>> componentLayers = {
    "drawing", "platform/foundation", "platform/appkit", "platform/screensaver", "polygons"};

// The shared layers, each with the ones below it.
const std::map<std::string, std::set<std::string>, std::less<>> sharedLayers = {
    {"base", {}},
    {"drawing", {"base"}},
    {"platform/foundation", {"base", "drawing"}},
    {"platform/appkit", {"base", "drawing", "platform/foundation"}},
    {"platform/screensaver", {"base", "drawing", "platform/foundation", "platform/appkit"}},
    {"polygons", {"base", "drawing"}},
};

// The C++20 standard library, with the C library as <cname>.
constexpr std::array standardHeaders = {
    "algorithm",
    "any",
    "array",
    "atomic",
    "barrier",
    "bit",
    "bitset",
    "charconv",
    "chrono",
    "compare",
    "complex",
    "concepts",
    "condition_variable",
    "coroutine",
    "deque",
    "exception",
    "execution",
    "filesystem",
    "format",
    "forward_list",
    "fstream",
    "functional",
    "future",
    "initializer_list",
    "iomanip",
    "ios",
    "iosfwd",
    "iostream",
    "istream",
    "iterator",
    "latch",
    "limits",
    "list",
    "locale",
    "map",
    "memory",
    "memory_resource",
    "mutex",
    "new",
    "numbers",
    "numeric",
    "optional",
    "ostream",
    "queue",
    "random",
    "ranges",
    "ratio",
    "regex",
    "scoped_allocator",
    "semaphore",
    "set",
    "shared_mutex",
    "source_location",
    "span",
    "sstream",
    "stack",
    "stdexcept",
    "stop_token",
    "streambuf",
    "string",
    "string_view",
    "syncstream",
    "system_error",
    "thread",
    "tuple",
    "type_traits",
    "typeindex",
    "typeinfo",
    "unordered_map",
    "unordered_set",
    "utility",
    "valarray",
    "variant",
    "vector",
    "version",
    "cassert",
    "cctype",
    "cerrno",
    "cfenv",
    "cfloat",
    "cinttypes",
    "climits",
    "clocale",
    "cmath",
    "csetjmp",
    "csignal",
    "cstdarg",
    "cstddef",
    "cstdint",
    "cstdio",
    "cstdlib",
    "cstring",
    "ctime",
    "cuchar",
    "cwchar",
    "cwctype",
};

bool isComponent(std::string_view layer) {
    return layer == "Lumivex" || layer.starts_with("Screen Savers/");
}

bool isTool(std::string_view layer) {
    return layer.starts_with("tools/");
}

bool isStandardHeader(std::string_view header) {
    return std::find(standardHeaders.begin(), standardHeaders.end(), header) !=
           standardHeaders.end();
}

bool mayInclude(std::string_view from, std::string_view to) {
    if (from == to) return true;
    if (from == "tests") return to != "bench";
    if (from == "bench") return to != "tests";
    if (isComponent(from)) return componentLayers.contains(to);
    if (isTool(from)) return to == "base" || componentLayers.contains(to);
    const auto shared = sharedLayers.find(from);
    return shared != sharedLayers.end() && shared->second.contains(std::string(to));
}

// "../x.h" or "./x.h": a path from the including file, not from the root.
bool hasRelativeStep(std::string_view header) {
    return header.starts_with("./") || header.starts_with("../") ||
           header.find("/./") != std::string_view::npos ||
           header.find("/../") != std::string_view::npos;
}

std::string folderOf(std::string_view layer) {
    return std::string(layer) + "/";
}

}  // namespace

std::optional<Include> includeOn(std::string_view line) {
    static const std::regex directive(R"re(^\s*#\s*include\s*(<([^>]+)>|"([^"]+)"))re");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(line.begin(), line.end(), match, directive)) return std::nullopt;
    const bool angled = match[2].matched;
    return Include{angled ? match[2].str() : match[3].str(), angled};
}

std::string layerOf(std::string_view path) {
    const std::size_t first = path.find('/');
    if (first == std::string_view::npos) return {};
    const std::string_view top = path.substr(0, first);
    if (top == "platform" || top == "tools" || top == "Screen Savers") {
        const std::size_t second = path.find('/', first + 1);
        return second == std::string_view::npos ? std::string()
                                                : std::string(path.substr(0, second));
    }
    static const std::set<std::string_view> folders = {"base",    "drawing", "polygons",
                                                       "Lumivex", "tests",   "bench"};
    return folders.contains(top) ? std::string(top) : std::string();
}

Result<void> checkInclude(std::string_view file, const Include& include) {
    const std::string from = layerOf(file);
    if (from.empty()) return Error{"the file lies in no layer that the include rules know"};
    if (include.angled) {
        if (isComponent(from) && !isStandardHeader(include.header)) {
            return Error{
                "a component includes only the standard library and the kit's own "
                "layers, and <" +
                include.header + "> is neither"};
        }
        return {};
    }
    const std::string to = layerOf(include.header);
    if (to.empty() || hasRelativeStep(include.header)) {
        return Error{"\"" + include.header + "\" does not name its layer from the source root"};
    }
    if (!mayInclude(from, to)) {
        return Error{folderOf(from) + " may not include " + folderOf(to) + " (\"" + include.header +
                     "\")"};
    }
    return {};
}

}  // namespace kit::test
