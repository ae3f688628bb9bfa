/*
 * Builds the list of locale names to try from the environment. One variable's value is split at
 * colons, each name goes through the aliases, and split() and appendVariants() turn it into its
 * variants; repeated names are kept.
 */
#include "platform/foundation/LanguageNames.h"

#include <cstdlib>
#include <string_view>

#include "platform/foundation/LocaleAliases.h"

namespace kit {

namespace {

std::string_view languageVariable() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The view borrows the environment's storage, so it must be used before the variable
        // changes.
        if (value && *value) return value;
    }
    return "C";
}

// The name's parts: language_TERRITORY.CODESET@modifier, each after the language optional.
struct LocaleParts {
    std::string_view language, territory, codeset, modifier;
};

LocaleParts split(std::string_view name) {
    const std::size_t underscore = name.find('_');
    const std::size_t dot = name.find('.', underscore == std::string_view::npos ? 0 : underscore);
    const std::size_t at = name.find('@', dot != std::string_view::npos          ? dot
                                          : underscore != std::string_view::npos ? underscore
                                                                                 : 0);
    // A missing part has npos for its start; the minimum moves that to the start of the next part,
    // which leaves it empty. "de_DE@euro" is cut at 2, 5 and 5 into "de", "_DE", nothing and
    // "@euro", the marks kept.
    const std::size_t modifierAt = std::min(at, name.size());
    const std::size_t codesetAt = std::min(dot, modifierAt);
    const std::size_t territoryAt = std::min(underscore, codesetAt);
    return {name.substr(0, territoryAt), name.substr(territoryAt, codesetAt - territoryAt),
            name.substr(codesetAt, modifierAt - codesetAt), name.substr(modifierAt)};
}

// The name and its variants, from the one with every part the name has to the bare
// language: the modifier weighs most, then the territory, then the codeset.
void appendVariants(std::vector<std::string>& names, std::string_view name) {
    const LocaleParts parts = split(name);
    enum : unsigned { codeset = 1, territory = 2, modifier = 4 };
    const unsigned present = (parts.codeset.empty() ? 0u : codeset) |
                             (parts.modifier.empty() ? 0u : modifier) |
                             (parts.territory.empty() ? 0u : territory);
    // Counts down through the sets of parts and reaches 0, as the test comes before the decrement.
    // With territory and modifier present (6), it keeps 6, 4, 2 and 0: "de_DE@euro", "de@euro",
    // "de_DE", "de".
    for (unsigned chosen = present + 1; chosen-- > 0;) {
        if ((chosen & ~present) != 0) continue;
        std::string variant(parts.language);
        if (chosen & territory) variant += parts.territory;
        if (chosen & codeset) variant += parts.codeset;
        if (chosen & modifier) variant += parts.modifier;
        names.push_back(std::move(variant));
    }
}

}  // namespace

std::vector<std::string> userLanguageNames() {
    const std::string_view languages = languageVariable();
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t colon = languages.find(':', start);
        // For the last name `colon` is npos, and the count, still past the end, takes the rest.
        appendVariants(names, unaliasedLocale(std::string(languages.substr(start, colon - start))));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    names.emplace_back("C");
    return names;
}

}  // namespace kit
