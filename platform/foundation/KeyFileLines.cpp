#include "platform/foundation/KeyFileLines.h"

#include <algorithm>

#include "platform/foundation/KeyFileNames.h"
#include "platform/foundation/TerminalQuote.h"
#include "platform/foundation/Utf8Sequence.h"

namespace kit {

namespace {

// GLib's g_ascii_isspace, which it trims lines, keys and values with: a vertical tab is
// none.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view withoutLeadingSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view withoutTrailingSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A header is `[` up to the first `]`, and after it nothing but blanks and tabs; GLib steps
// over bytes that continue a UTF-8 sequence there too.
bool isHeader(std::string_view line) {
    if (!line.starts_with('[')) return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    return std::all_of(
        line.begin() + static_cast<std::ptrdiff_t>(close) + 1, line.end(), [](char c) {
            return c == ' ' || c == '\t' || (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        });
}

bool equalsUtf8IgnoringCase(std::string_view value) {
    constexpr std::string_view name = "utf-8";
    return value.size() == name.size() &&
           std::equal(value.begin(), value.end(), name.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

}  // namespace

std::string lineError(int line, const std::string& message) {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

// The state of one pass over the text: the group that lines now add to, and the first key
// that a group repeats, which is the text's error only if no line is refused.
class KeyFileLines::Reader {
  public:
    explicit Reader(KeyFileLines& lines) : lines_(lines) {}

    // An error for the line, in GLib's words (unescaped), or nothing.
    std::optional<std::string> read(std::string_view line, int number) {
        const std::string_view content = withoutLeadingSpace(line);
        if (content.empty() || content.front() == '#') return std::nullopt;
        if (isHeader(content)) return header(content.substr(1, content.find(']') - 1), number);
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return "Key file contains line \u201c" + withReplacementCharacters(line) +
                   "\u201d which is not a key-value pair, group, or comment";
        }
        return pair(withoutTrailingSpace(content.substr(0, equals)),
                    withoutLeadingSpace(content.substr(equals + 1)), number);
    }

    std::optional<std::string> firstRepeat() const { return firstRepeat_; }

  private:
    std::optional<std::string> header(std::string_view name, int number) {
        if (!isKeyFileGroupName(name)) return "Invalid group name: " + std::string(name);
        const auto [found, added] =
            lines_.groupIndex_.try_emplace(std::string(name), lines_.groups_.size());
        if (added) {
            lines_.groups_.push_back(Group{std::string(name), number, {}});
            lines_.indexes_.emplace_back();
        }
        group_ = found->second;
        return std::nullopt;
    }

    std::optional<std::string> pair(std::string_view key, std::string_view value, int number) {
        if (!group_) return "Key file does not start with a group";
        if (!isKeyFileKeyName(key)) return "Invalid key name: " + std::string(key);
        Group& group = lines_.groups_[*group_];
        // GLib minds the encoding in the text's first group alone.
        if (*group_ == 0 && key == "Encoding" && !equalsUtf8IgnoringCase(value)) {
            return "Key file contains unsupported encoding \u201c" +
                   withReplacementCharacters(value) + "\u201d";
        }
        Index& index = lines_.indexes_[*group_];
        if (!index.try_emplace(std::string(key), group.entries.size()).second && !firstRepeat_) {
            firstRepeat_ = lineError(number, "key " + curlyQuoteForTerminal(key) +
                                                 " is given twice in group " +
                                                 curlyQuoteForTerminal(group.name));
        }
        group.entries.push_back(Entry{std::string(key), std::string(value), number});
        return std::nullopt;
    }

    KeyFileLines& lines_;
    std::optional<std::size_t> group_;
    std::optional<std::string> firstRepeat_;
};

Result<KeyFileLines> KeyFileLines::read(std::string_view text) {
    KeyFileLines lines;
    Reader reader(lines);
    int number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t feed = text.find('\n', start);
        std::string_view line = text.substr(start, feed - start);
        // A carriage return ends a line that a line feed ends; one that ends the text stays.
        if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        if (const std::optional<std::string> error = reader.read(line, number)) {
            return Error{lineError(number, escapeForTerminal(*error))};
        }
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    if (const std::optional<std::string> repeat = reader.firstRepeat()) return Error{*repeat};
    return lines;
}

const KeyFileLines::Group* KeyFileLines::group(const std::string& name) const {
    const auto found = groupIndex_.find(name);
    return found == groupIndex_.end() ? nullptr : &groups_[found->second];
}

const KeyFileLines::Entry* KeyFileLines::entry(const Group& group, const std::string& key) const {
    const Index& index = indexes_[static_cast<std::size_t>(&group - groups_.data())];
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &group.entries[found->second];
}

int KeyFileLines::groupLine(const std::string& name) const {
    const Group* found = group(name);
    return found ? found->line : 0;
}

int KeyFileLines::keyLine(const std::string& name, const std::string& key) const {
    const Group* found = group(name);
    if (!found) return 0;
    // Asked for an error's line alone: a look through the group's lines is soon enough.
    for (const Entry& entry : found->entries) {
        const std::string_view untranslated =
            std::string_view(entry.key).substr(0, entry.key.find('['));
        if (entry.key == key || untranslated == key) return entry.line;
    }
    return 0;
}

}  // namespace kit
