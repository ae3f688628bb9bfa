#include "platform/screensaver/BundleDescription.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/foundation/Description.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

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
    return !text.empty() && text != "." && text != ".." &&
           text.find('/') == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

Result<DescriptionRecord> saverRecord(std::string_view text) {
    Result<std::vector<DescriptionRecord>> records = parseDescription(text);
    if (!records) return records.error();
    std::optional<DescriptionRecord> saver;
    for (DescriptionRecord& record : *records) {
        if (record.keyword != "saver") {
            return record.failure("unknown record " + quoteForTerminal(record.keyword));
        }
        if (saver) return record.failure("a second \"saver\" record");
        saver = std::move(record);
    }
    if (!saver) return Error{"no saver record"};
    return *std::move(saver);
}

// The errors name no file; parse() adds its name.
Result<BundleDescription> read(std::string_view text) {
    const Result<DescriptionRecord> record = saverRecord(text);
    if (!record) return record.error();
    // A misspelt optional field would otherwise pass unnoticed.
    static constexpr std::array<std::string_view, 5> known = {"principal-class", "library",
                                                              "identifier", "name", "version"};
    for (const auto& [name, value] : record->fields) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            return record->failure("unknown field " + quoteForTerminal(name));
        }
    }
    const Result<std::string> principalClass = record->field("principal-class");
    if (!principalClass) return principalClass.error();
    const Result<std::string> library = record->field("library");
    if (!library) return library.error();
    BundleDescription description;
    description.principalClass = *principalClass;
    description.library = *library;
    description.identifier = record->field("identifier", "");
    description.name = record->field("name", "");
    description.version = record->field("version", "");
    if (!isIdentifier(description.principalClass)) {
        return record->failure("principal-class " + quoteForTerminal(description.principalClass) +
                               " is not a class name");
    }
    if (!isPlainFileName(description.library)) {
        return record->failure("library " + quoteForTerminal(description.library) +
                               " is not a file name inside the bundle");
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
