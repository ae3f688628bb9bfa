#include "platform/screensaver/BundleDescription.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/KeyFile.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

constexpr const char* group = "Saver";

bool isIdentifier(std::string_view text) {
    const auto letter = [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
    };
    const auto letterOrDigit = [&](char c) {
        return letter(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
    };
    return !text.empty() && letter(text.front()) &&
           std::all_of(text.begin(), text.end(), letterOrDigit);
}

bool isPlainFileName(std::string_view text) {
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string_view::npos;
}

// The errors name no file; parse() adds its name.
Result<BundleDescription> read(std::string_view text) {
    const Result<KeyFile> file = KeyFile::parse(text);
    if (!file) return file.error();
    if (const Result<void> known = file->onlyGroups([](const auto& g) { return g == group; });
        !known) {
        return known.error();
    }
    if (const Result<void> known =
            file->onlyKeys(group, {"Module", "PrincipalClass", "Name", "Description", "Version"});
        !known) {
        return known.error();
    }
    const Result<std::string> values[] = {
        file->string(group, "Module"), file->string(group, "PrincipalClass"),
        file->localeString(group, "Name"), file->localeString(group, "Description", ""),
        file->string(group, "Version", "")};
    for (const Result<std::string>& value : values) {
        if (!value) return value.error();
    }
    const BundleDescription description{*values[0], *values[1], *values[2], *values[3], *values[4]};
    if (!isPlainFileName(description.module)) {
        return file->failure(group, "Module",
                             "Module " + curlyQuoteForTerminal(description.module) +
                                 " is not a file name inside the bundle");
    }
    if (!isIdentifier(description.principalClass)) {
        return file->failure(group, "PrincipalClass",
                             "PrincipalClass " + curlyQuoteForTerminal(description.principalClass) +
                                 " is not a class name");
    }
    return description;
}

}  // namespace

Result<BundleDescription> BundleDescription::parse(std::string_view text,
                                                   const std::string& source) {
    Result<BundleDescription> description = read(text);
    if (!description) return Error{source + ": " + description.error().message};
    return description;
}

}  // namespace kit
