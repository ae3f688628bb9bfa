#include "platform/foundation/KeyFile.h"

#include <glib.h>

#include <algorithm>
#include <optional>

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

// The text of its first `lines` lines.
std::string_view firstLines(std::string_view text, int lines) {
    std::size_t end = 0;
    for (int i = 0; i < lines && end < text.size(); ++i) {
        const std::size_t feed = text.find('\n', end);
        end = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    return text.substr(0, end);
}

int lineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string lineError(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

// The first line, from 1, such that the text up to it `fails`: GKeyFile reads line by line,
// so a fault that the first lines show shows in every longer text too, and the line where it
// first shows is the line at fault.
template <class Condition>
int firstLineWhere(std::string_view text, Condition&& fails) {
    const int lines = lineCount(text);
    for (int line = 1; line < lines; ++line) {
        if (fails(firstLines(text, line))) return line;
    }
    return lines;
}

std::vector<std::string> rawKeys(GKeyFile* file, const char* group) {
    std::vector<std::string> result;
    gsize count = 0;
    gchar** keys = g_key_file_get_keys(file, group, &count, nullptr);
    for (gsize i = 0; keys && i < count; ++i) result.emplace_back(keys[i]);
    g_strfreev(keys);
    return result;
}

// The key that a line sets, without the locale of a translation: "Name[de]" sets "Name".
std::string untranslated(const std::string& key) {
    return key.substr(0, key.find('['));
}

std::vector<std::string> allGroups(GKeyFile* file) {
    std::vector<std::string> result;
    gsize count = 0;
    gchar** groups = g_key_file_get_groups(file, &count);
    for (gsize i = 0; i < count; ++i) result.emplace_back(groups[i]);
    g_strfreev(groups);
    return result;
}

// What a key that some group gives twice is said to be (GLib lists it twice), or nothing.
std::optional<std::string> repeatedKey(GKeyFile* file) {
    for (const std::string& group : allGroups(file)) {
        std::vector<std::string> keys = rawKeys(file, group.c_str());
        std::sort(keys.begin(), keys.end());
        const auto repeated = std::adjacent_find(keys.begin(), keys.end());
        if (repeated != keys.end()) {
            return "key " + curlyQuoteForTerminal(*repeated) + " is given twice in group " +
                   curlyQuoteForTerminal(group);
        }
    }
    return std::nullopt;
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

KeyFile::KeyFile(std::unique_ptr<_GKeyFile, Free> file, std::string text)
    : file_(std::move(file)), text_(std::move(text)) {}
KeyFile::KeyFile(KeyFile&&) noexcept = default;
KeyFile& KeyFile::operator=(KeyFile&&) noexcept = default;
KeyFile::~KeyFile() = default;

Result<KeyFile> KeyFile::parse(std::string_view text) {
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
        const int line = firstLineWhere(text, [](std::string_view lines) {
            GError* failed = nullptr;
            if (load(lines, &failed)) return false;
            g_error_free(failed);
            return true;
        });
        return Error{lineError(line, message)};
    }
    if (const std::optional<std::string> repeated = repeatedKey(file.get())) {
        const int line = firstLineWhere(text, [](std::string_view lines) {
            const Owned prefix = load(lines, nullptr);
            return prefix && repeatedKey(prefix.get());
        });
        return Error{lineError(line, *repeated)};
    }
    return KeyFile(std::unique_ptr<_GKeyFile, Free>(file.release()), std::string(text));
}

std::vector<std::string> KeyFile::groups() const {
    return allGroups(file_.get());
}

std::vector<std::string> KeyFile::keys(const std::string& group) const {
    std::vector<std::string> result;
    for (const std::string& raw : rawKeys(file_.get(), group.c_str())) {
        const std::string key = untranslated(raw);
        if (std::find(result.begin(), result.end(), key) == result.end()) result.push_back(key);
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
    return Error{lineError(lineOf(group, &key), message)};
}

Error KeyFile::failure(const std::string& group, const std::string& message) const {
    return Error{lineError(lineOf(group, nullptr), message)};
}

int KeyFile::lineOf(const std::string& group, const std::string* key) const {
    return firstLineWhere(text_, [&](std::string_view lines) {
        const Owned prefix = load(lines, nullptr);
        if (!prefix) return false;
        // A key may come as a translation only ("Name[de]" before "Name").
        if (!key) return static_cast<bool>(g_key_file_has_group(prefix.get(), group.c_str()));
        for (const std::string& raw : rawKeys(prefix.get(), group.c_str())) {
            if (untranslated(raw) == *key) return true;
        }
        return false;
    });
}

}  // namespace kit
