#include "platform/foundation/KeyFile.h"

#include <glib.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

using Owned = std::unique_ptr<GKeyFile, void (*)(GKeyFile*)>;

// GLib keeps every line, translations and comments too, so that the first lines of a text
// show what each line adds.
Owned load(std::string_view text, GError** error) {
    Owned file(g_key_file_new(), g_key_file_unref);
    if (!g_key_file_load_from_data(file.get(), text.data(), text.size(),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, error)) {
        return Owned(nullptr, g_key_file_unref);
    }
    return file;
}

int lineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string lineError(int line, const std::string& message) {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

bool loads(std::string_view text) {
    return static_cast<bool>(load(text, nullptr));
}

// Where each line of the text ends: the offset just past its line feed, or the text's end.
std::vector<std::size_t> lineEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
         feed = text.find('\n', feed + 1)) {
        ends.push_back(feed + 1);
    }
    ends.push_back(text.size());
    return ends;
}

// The first line that GLib refuses on its own or below a group header, or that sets a key
// before any header: found in one pass, line by line. GLib reads a text line by line too, but
// what the lines before a line say may still change its verdict (it checks an Encoding key
// in the first group only), so the line so found is only a suspect.
std::optional<std::size_t> firstSuspectLine(std::string_view text,
                                            const std::vector<std::size_t>& ends) {
    bool inGroup = false;
    for (std::size_t line = 0, start = 0; line < ends.size(); start = ends[line++]) {
        std::string_view content = text.substr(start, ends[line] - start);
        if (content.ends_with('\n')) content.remove_suffix(1);
        const std::size_t first = content.find_first_not_of(" \t\n\r\f\v");
        if (first == std::string_view::npos || content[first] == '#') continue;
        if (content[first] == '[' && loads(content)) {
            inGroup = true;
            continue;
        }
        if (!inGroup || !loads("[G]\n" + std::string(content))) return line + 1;
    }
    return std::nullopt;
}

// The line, from 1, where GLib stops reading a text that it refuses: the first line such
// that it refuses the text up to that line, since a fault that the first lines show shows in
// every longer text too. Trying every prefix would take time of the square of the text's
// length; the suspect line is tried first, and bisection finds the line should it be wrong.
std::size_t faultyLine(std::string_view text) {
    const std::vector<std::size_t> ends = lineEnds(text);
    const auto firstLines = [&](std::size_t lines) {
        return text.substr(0, lines == 0 ? 0 : ends[lines - 1]);
    };
    const std::optional<std::size_t> suspect = firstSuspectLine(text, ends);
    if (suspect && loads(firstLines(*suspect - 1)) && !loads(firstLines(*suspect))) {
        return *suspect;
    }
    std::size_t read = 0, refused = ends.size();
    while (refused - read > 1) {
        const std::size_t middle = read + (refused - read) / 2;
        (loads(firstLines(middle)) ? read : refused) = middle;
    }
    return refused;
}

std::vector<std::string> rawKeys(GKeyFile* file, const char* group) {
    std::vector<std::string> result;
    gsize count = 0;
    gchar** keys = g_key_file_get_keys(file, group, &count, nullptr);
    for (gsize i = 0; keys && i < count; ++i) result.emplace_back(keys[i]);
    g_strfreev(keys);
    return result;
}

std::vector<std::string> allGroups(GKeyFile* file) {
    std::vector<std::string> result;
    gsize count = 0;
    gchar** groups = g_key_file_get_groups(file, &count);
    for (gsize i = 0; i < count; ++i) result.emplace_back(groups[i]);
    g_strfreev(groups);
    return result;
}

// GLib's message quotes what the file holds as it is; it reaches a terminal escaped.
std::string takeMessage(GError* error) {
    std::string message = escapeForTerminal(error->message);
    g_error_free(error);
    return message;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void KeyFile::Free::operator()(_GKeyFile* file) const {
    g_key_file_unref(file);
}

KeyFile::KeyFile(std::unique_ptr<_GKeyFile, Free> file, KeyFileLines lines)
    : file_(std::move(file)), lines_(std::move(lines)) {}
KeyFile::KeyFile(KeyFile&&) noexcept = default;
KeyFile& KeyFile::operator=(KeyFile&&) noexcept = default;
KeyFile::~KeyFile() = default;

Result<KeyFile> KeyFile::parse(std::string_view text) {
    if (text.size() > maximumSize) {
        return Error{tooLarge};
    }
    // A byte-order mark, which some editors put first, says nothing in UTF-8; GLib would take
    // it for the first line's text.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Error{lineError(lineCount(text.substr(0, nul)), "a NUL byte")};
    }
    GError* error = nullptr;
    Owned file = load(text, &error);
    if (!file) {
        const std::string message = takeMessage(error);
        return Error{lineError(static_cast<int>(faultyLine(text)), message)};
    }
    KeyFileLines lines{std::string(text)};
    if (const std::optional<KeyFileLines::Repeat>& repeat = lines.firstRepeat()) {
        return Error{lineError(repeat->line, "key " + curlyQuoteForTerminal(repeat->key) +
                                                 " is given twice in group " +
                                                 curlyQuoteForTerminal(repeat->group))};
    }
    return KeyFile(std::unique_ptr<_GKeyFile, Free>(file.release()), std::move(lines));
}

std::vector<std::string> KeyFile::groups() const {
    return allGroups(file_.get());
}

std::vector<std::string> KeyFile::keys(const std::string& group) const {
    const std::vector<std::string> raw = rawKeys(file_.get(), group.c_str());
    std::vector<std::string> result;
    std::unordered_set<std::string_view> seen(raw.size());
    for (const std::string& key : raw) {
        const std::string_view untranslated = std::string_view(key).substr(0, key.find('['));
        if (seen.insert(untranslated).second) result.emplace_back(untranslated);
    }
    return result;
}

bool KeyFile::hasKey(const std::string& group, const std::string& key) const {
    return g_key_file_has_key(file_.get(), group.c_str(), key.c_str(), nullptr);
}

Result<std::string> KeyFile::string(const std::string& group, const std::string& key) const {
    GError* error = nullptr;
    gchar* value = g_key_file_get_string(file_.get(), group.c_str(), key.c_str(), &error);
    if (!value) {
        const bool missing =
            g_error_matches(error, G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_KEY_NOT_FOUND) ||
            g_error_matches(error, G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_GROUP_NOT_FOUND);
        const std::string message = takeMessage(error);
        return missing ? Error{message} : failure(group, key, message);
    }
    std::string result = value;
    g_free(value);
    return result;
}

Result<std::string> KeyFile::string(const std::string& group, const std::string& key,
                                    const std::string& fallback) const {
    return hasKey(group, key) ? string(group, key) : Result<std::string>(fallback);
}

Result<std::string> KeyFile::localeString(const std::string& group, const std::string& key,
                                          const std::string& fallback) const {
    return hasKey(group, key) ? localeString(group, key) : Result<std::string>(fallback);
}

Result<std::string> KeyFile::localeString(const std::string& group, const std::string& key) const {
    if (!hasKey(group, key)) return string(group, key);  // says what is missing
    GError* error = nullptr;
    gchar* value =
        g_key_file_get_locale_string(file_.get(), group.c_str(), key.c_str(), nullptr, &error);
    if (!value) return failure(group, key, takeMessage(error));
    std::string result = value;
    g_free(value);
    return result;
}

Result<std::vector<std::string>> KeyFile::stringList(const std::string& group,
                                                     const std::string& key) const {
    const Result<std::string> checked = string(group, key);
    if (!checked) return checked.error();
    gsize count = 0;
    gchar** items =
        g_key_file_get_string_list(file_.get(), group.c_str(), key.c_str(), &count, nullptr);
    std::vector<std::string> result;
    for (gsize i = 0; items && i < count; ++i) result.emplace_back(items[i]);
    g_strfreev(items);
    return result;
}

Result<void> KeyFile::onlyGroups(const std::function<bool(const std::string&)>& known) const {
    for (const std::string& group : groups()) {
        if (!group.starts_with("X-") && !known(group)) {
            return failure(group, "unknown group " + curlyQuoteForTerminal(group));
        }
    }
    return {};
}

Result<void> KeyFile::onlyKeys(const std::string& group,
                               const std::vector<std::string>& known) const {
    for (const std::string& key : keys(group)) {
        if (!key.starts_with("X-") && std::find(known.begin(), known.end(), key) == known.end()) {
            return failure(group, key,
                           "unknown key " + curlyQuoteForTerminal(key) + " in group " +
                               curlyQuoteForTerminal(group));
        }
    }
    return {};
}

Error KeyFile::failure(const std::string& group, const std::string& key,
                       const std::string& message) const {
    return Error{lineError(lines_.keyLine(group, key), message)};
}

Error KeyFile::failure(const std::string& group, const std::string& message) const {
    return Error{lineError(lines_.groupLine(group), message)};
}

}  // namespace kit
