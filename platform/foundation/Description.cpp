#include "platform/foundation/Description.h"

#include <charconv>

#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

// What a message quotes of the description goes through quoteForTerminal, so that the text
// shows whole and harmless whatever bytes the description holds.
Error failure(int line, const std::string& message) {
    return Error{"line " + std::to_string(line) + ": " + message};
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line into its words; a word may be name="value with blanks".
Result<std::vector<std::string>> words(std::string_view text, int line) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::string word;
        while (i < text.size() && !isBlank(text[i])) {
            if (text[i] != '"') {
                word += text[i++];
                continue;
            }
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
                return failure(line, "a quoted value does not end");
            word.append(text.substr(i + 1, close - i - 1));
            i = close + 1;
        }
        result.push_back(std::move(word));
    }
    return result;
}

}  // namespace

Result<std::string> DescriptionRecord::field(const std::string& name) const {
    const auto found = fields.find(name);
    if (found == fields.end())
        return failure(quoteForTerminal(keyword) + " needs a field \"" + name + "\"");
    return found->second;
}

std::string DescriptionRecord::field(const std::string& name, const std::string& fallback) const {
    const auto found = fields.find(name);
    return found == fields.end() ? fallback : found->second;
}

Result<int> DescriptionRecord::dimension(const std::string& name) const {
    const Result<std::string> text = field(name);
    if (!text) return text.error();
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 1 || value > 100000) {
        return failure("\"" + name + "\" must be a whole number from 1 to 100000, not " +
                       quoteForTerminal(*text));
    }
    return value;
}

Error DescriptionRecord::failure(const std::string& message) const {
    return kit::failure(line, message);
}

Result<std::vector<DescriptionRecord>> parseDescription(std::string_view text) {
    // A byte-order mark, which some editors put first, says nothing in UTF-8.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<DescriptionRecord> records;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        const std::string_view content = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        // A comment is skipped before it is split, so that it may hold anything, quotes too.
        const std::size_t first = content.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && content[first] == '#') continue;
        const Result<std::vector<std::string>> parts = words(content, line);
        if (!parts) return parts.error();
        if (parts->empty()) continue;
        DescriptionRecord record{parts->front(), {}, line};
        for (std::size_t i = 1; i < parts->size(); ++i) {
            const std::string& part = (*parts)[i];
            const std::size_t equals = part.find('=');
            if (equals == std::string::npos || equals == 0) {
                return failure(line, quoteForTerminal(part) + " is not a name=value field");
            }
            const std::string name = part.substr(0, equals);
            if (!record.fields.emplace(name, part.substr(equals + 1)).second) {
                return failure(line, "the field " + quoteForTerminal(name) + " is given twice");
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace kit
