#include "platform/screensaver/BundleDescription.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/foundation/Description.h"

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

DescriptionRecord saverRecord(std::string_view text) {
    std::optional<DescriptionRecord> saver;
    for (DescriptionRecord& record : parseDescription(text)) {
        if (record.keyword != "saver") record.fail("unknown record \"" + record.keyword + "\"");
        if (saver) record.fail("a second \"saver\" record");
        saver = std::move(record);
    }
    if (!saver) throw DescriptionError("no saver record");
    return *std::move(saver);
}

// Throws DescriptionError; parse() adds the file's name.
BundleDescription read(std::string_view text) {
    const DescriptionRecord record = saverRecord(text);
    // A misspelt optional field would otherwise pass unnoticed.
    static constexpr std::array<std::string_view, 5> known = {"principal-class", "library",
                                                              "identifier", "name", "version"};
    for (const auto& [name, value] : record.fields) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            record.fail("unknown field \"" + name + "\"");
        }
    }
    BundleDescription description;
    description.principalClass = record.field("principal-class");
    description.library = record.field("library");
    description.identifier = record.field("identifier", "");
    description.name = record.field("name", "");
    description.version = record.field("version", "");
    if (!isIdentifier(description.principalClass)) {
        record.fail("principal-class \"" + description.principalClass + "\" is not a class name");
    }
    if (!isPlainFileName(description.library)) {
        record.fail("library \"" + description.library + "\" is not a file name inside the bundle");
    }
    return description;
}

}  // namespace

BundleDescription BundleDescription::parse(std::string_view text, const std::string& source) {
    try {
        return read(text);
    } catch (const DescriptionError& error) {
        throw SaverBundleError(source + ": " + error.what());
    }
}

}  // namespace kit
