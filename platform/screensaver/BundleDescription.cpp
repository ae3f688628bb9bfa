#include "BundleDescription.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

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

}  // namespace

BundleDescription BundleDescription::parse(std::string_view text, const std::string& source) {
    BundleDescription description;
    const std::map<std::string_view, std::string*> fields = {
        {"principal-class", &description.principalClass},
        {"library", &description.library},
        {"identifier", &description.identifier},
        {"name", &description.name},
        {"version", &description.version},
    };
    std::map<std::string_view, bool> seen;

    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        const std::string where = source + ":" + std::to_string(lineNumber) + ": ";
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            throw SaverBundleError(where + "expected \"key = value\"");
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        const auto field = fields.find(key);
        if (field == fields.end()) {
            throw SaverBundleError(where + "unknown key \"" + std::string(key) + "\"");
        }
        if (seen[key]) throw SaverBundleError(where + "\"" + std::string(key) + "\" given twice");
        seen[key] = true;
        *field->second = std::string(value);
    }

    if (description.principalClass.empty()) {
        throw SaverBundleError(source + ": no principal-class");
    }
    if (!isIdentifier(description.principalClass)) {
        throw SaverBundleError(source + ": principal-class \"" + description.principalClass +
                               "\" is not a class name");
    }
    if (description.library.empty()) throw SaverBundleError(source + ": no library");
    if (!isPlainFileName(description.library)) {
        throw SaverBundleError(source + ": library \"" + description.library +
                               "\" is not a file name inside the bundle");
    }
    return description;
}
