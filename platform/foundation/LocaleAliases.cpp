#include "platform/foundation/LocaleAliases.h"

#include <fstream>
#include <string_view>
#include <unordered_map>

namespace kit {

namespace {

using AliasTable = std::unordered_map<std::string, std::string>;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Lines of an alias and its locale, apart by blanks, tabs or a colon; `#` starts a comment.
// The first line for an alias holds.
AliasTable readAliases(const char* path) {
    AliasTable table;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        const std::string_view line = trimmed(text);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t aliasEnd = line.find_first_of(" \t:");
        if (aliasEnd == std::string_view::npos) continue;
        const std::size_t localeStart = line.find_first_not_of(" \t", aliasEnd + 1);
        if (localeStart == std::string_view::npos) continue;
        const std::string_view locale = line.substr(localeStart);
        table.try_emplace(std::string(line.substr(0, aliasEnd)),
                          std::string(locale.substr(0, locale.find_first_of(" \t"))));
    }
    return table;
}

// Read once, as the table changes only with the system's locales.
const AliasTable& aliases() {
    static const AliasTable table = readAliases("/usr/share/locale/locale.alias");
    return table;
}

}  // namespace

std::string unaliasedLocale(std::string name) {
    // A table that leads in a circle ends after as many steps as GLib takes.
    constexpr int mostSteps = 31;
    for (int step = 0; step < mostSteps; ++step) {
        const auto found = aliases().find(name);
        if (found == aliases().end() || found->second == name) break;
        name = found->second;
    }
    return name;
}

}  // namespace kit
