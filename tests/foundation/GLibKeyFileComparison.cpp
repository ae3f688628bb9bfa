#include "tests/foundation/GLibKeyFileComparison.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "platform/foundation/KeyFile.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit::test {

const LanguageSetting languageSettings[7] = {
    {nullptr, nullptr, nullptr, nullptr},
    {"de", nullptr, nullptr, nullptr},
    {"de_DE.UTF-8@euro", nullptr, nullptr, nullptr},
    {"fr:de_AT::C", "en_GB", nullptr, nullptr},
    {nullptr, "de_DE.UTF-8", "fr", "en"},
    {"", nullptr, "german", "fr"},
    {nullptr, nullptr, nullptr, "sr_RS@latin"},
};

namespace {

constexpr const char* variables[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

void setVariable(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

ScopedLanguageSetting::ScopedLanguageSetting(const LanguageSetting& setting) {
    const char* values[4] = {setting.language, setting.all, setting.messages, setting.lang};
    for (int i = 0; i < 4; ++i) {
        if (const char* old = std::getenv(variables[i])) previous_[i] = old;
        setVariable(variables[i], values[i]);
    }
}

ScopedLanguageSetting::~ScopedLanguageSetting() {
    for (int i = 0; i < 4; ++i)
        setVariable(variables[i], previous_[i] ? previous_[i]->c_str() : nullptr);
}

namespace {

using Owned = std::unique_ptr<GKeyFile, void (*)(GKeyFile*)>;
using Strings = std::vector<std::string>;

Owned load(std::string_view text, std::string* message = nullptr) {
    Owned file(g_key_file_new(), g_key_file_unref);
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file.get(), text.data(), text.size(),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, &error)) {
        if (message) *message = escapeForTerminal(error->message);
        g_error_free(error);
        return Owned(nullptr, g_key_file_unref);
    }
    return file;
}

Strings taken(gchar** strings, gsize count) {
    Strings result;
    for (gsize i = 0; strings && i < count; ++i) result.emplace_back(strings[i]);
    g_strfreev(strings);
    return result;
}

Strings groupsOf(GKeyFile* file) {
    gsize count = 0;
    gchar** groups = g_key_file_get_groups(file, &count);
    return taken(groups, count);
}

Strings rawKeys(GKeyFile* file, const std::string& group) {
    gsize count = 0;
    gchar** keys = g_key_file_get_keys(file, group.c_str(), &count, nullptr);
    return taken(keys, count);
}

std::string untranslated(const std::string& key) {
    return key.substr(0, key.find('['));
}

// The text's first `lines` lines, each with its line feed.
std::string_view firstLines(std::string_view text, std::size_t lines) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines && end < text.size(); ++i) {
        const std::size_t feed = text.find('\n', end);
        end = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    return text.substr(0, end);
}

// The first line, from 1, whose first lines `holds` is true of, given that it is true of the
// whole text and, once true, of every longer part.
std::size_t firstLineWhere(std::string_view text,
                           const std::function<bool(std::string_view)>& holds) {
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::size_t without = 0, with = lines;
    while (with - without > 1) {
        const std::size_t middle = without + (with - without) / 2;
        (holds(firstLines(text, middle)) ? with : without) = middle;
    }
    return with;
}

std::string lineError(std::size_t line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

// The key that a group of the file gives twice, with its group, if any.
std::optional<std::pair<std::string, std::string>> repeatedKey(GKeyFile* file) {
    for (const std::string& group : groupsOf(file)) {
        std::set<std::string> seen;
        for (const std::string& key : rawKeys(file, group)) {
            if (!seen.insert(key).second) return std::pair{group, key};
        }
    }
    return std::nullopt;
}

// What the kit's rules around GLib say of the text before GLib reads it, or GLib's verdict
// with the line named; null when the text is read.
std::optional<std::string> glibRefusal(std::string_view& text, Owned& file) {
    if (text.size() > KeyFile::maximumSize) return KeyFile::tooLarge;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return lineError(static_cast<std::size_t>(std::count(
                             text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) +
                             1,
                         "a NUL byte");
    }
    std::string message;
    file = load(text, &message);
    if (!file) {
        return lineError(firstLineWhere(text, [](std::string_view part) { return !load(part); }),
                         message);
    }
    if (!repeatedKey(file.get())) return std::nullopt;
    const std::size_t line = firstLineWhere(
        text, [](std::string_view part) { return repeatedKey(load(part).get()).has_value(); });
    const auto [group, key] = *repeatedKey(load(firstLines(text, line)).get());
    return lineError(line, "key " + curlyQuoteForTerminal(key) + " is given twice in group " +
                               curlyQuoteForTerminal(group));
}

// The line that first sets the key or a translation of it in the group.
std::size_t keyLine(std::string_view text, const std::string& group, const std::string& key) {
    return firstLineWhere(text, [&](std::string_view part) {
        const Owned file = load(part);
        const Strings keys = rawKeys(file.get(), group);
        return std::any_of(keys.begin(), keys.end(), [&](const std::string& raw) {
            return raw == key || untranslated(raw) == key;
        });
    });
}

std::string shown(const std::string& value) {
    return quoteForTerminal(value);
}

std::string shown(const Strings& values) {
    std::string out = "{";
    for (const std::string& value : values) out += quoteForTerminal(value) + ",";
    return out + "}";
}

template <typename T>
std::string shown(const Result<T>& result) {
    return result ? shown(*result) : "error " + result.error().message;
}

// GLib's answer in the kit's shape: a value error names the line, a missing key does not.
std::string glibAnswer(std::string_view text, const std::string& group, const std::string& key,
                       GError* error) {
    const bool missing = g_error_matches(error, G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_KEY_NOT_FOUND) ||
                         g_error_matches(error, G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_GROUP_NOT_FOUND);
    const std::string message = escapeForTerminal(error->message);
    g_error_free(error);
    return "error " + (missing ? message : lineError(keyLine(text, group, key), message));
}

std::string glibString(std::string_view text, GKeyFile* file, const std::string& group,
                       const std::string& key) {
    GError* error = nullptr;
    gchar* value = g_key_file_get_string(file, group.c_str(), key.c_str(), &error);
    if (!value) return glibAnswer(text, group, key, error);
    // GLib hands out a value whose escapes it cannot read, with an error beside it.
    if (error) g_error_free(error);
    std::string result = shown(std::string(value));
    g_free(value);
    return result;
}

std::string glibList(std::string_view text, GKeyFile* file, const std::string& group,
                     const std::string& key) {
    const std::string checked = glibString(text, file, group, key);
    if (checked.starts_with("error ")) return checked;
    GError* error = nullptr;
    gsize count = 0;
    gchar** items = g_key_file_get_string_list(file, group.c_str(), key.c_str(), &count, &error);
    if (!items) return glibAnswer(text, group, key, error);
    return shown(taken(items, count));
}

std::string glibLocaleString(std::string_view text, GKeyFile* file, const std::string& group,
                             const std::string& key) {
    if (!g_key_file_has_key(file, group.c_str(), key.c_str(), nullptr)) {
        return glibString(text, file, group, key);
    }
    GError* error = nullptr;
    gchar* value = g_key_file_get_locale_string(file, group.c_str(), key.c_str(), nullptr, &error);
    if (!value) return glibAnswer(text, group, key, error);
    std::string result = shown(std::string(value));
    g_free(value);
    return result;
}

Strings untranslatedKeys(const Strings& raw) {
    Strings keys;
    for (const std::string& key : raw) {
        if (std::find(keys.begin(), keys.end(), untranslated(key)) == keys.end()) {
            keys.push_back(untranslated(key));
        }
    }
    return keys;
}

// What the two readers say of the text, line by line.
struct Views {
    std::ostringstream glib, kit;
};

void compareKey(Views& views, std::string_view text, GKeyFile* file, const KeyFile& kitFile,
                const std::string& group, const std::string& key) {
    const std::string name = group + "/" + key + ": ";
    views.glib << "has " << name << g_key_file_has_key(file, group.c_str(), key.c_str(), nullptr)
               << '\n';
    views.kit << "has " << name << kitFile.hasKey(group, key) << '\n';
    views.glib << "string " << name << glibString(text, file, group, key) << '\n';
    views.kit << "string " << name << shown(kitFile.string(group, key)) << '\n';
    views.glib << "list " << name << glibList(text, file, group, key) << '\n';
    views.kit << "list " << name << shown(kitFile.stringList(group, key)) << '\n';
    for (const LanguageSetting& setting : languageSettings) {
        const ScopedLanguageSetting languages(setting);
        views.glib << "locale " << name << glibLocaleString(text, file, group, key) << '\n';
        views.kit << "locale " << name << shown(kitFile.localeString(group, key)) << '\n';
    }
}

}  // namespace

std::optional<std::string> keyFileDifference(std::string_view text) {
    Views views;
    Owned file(nullptr, g_key_file_unref);
    std::string_view read = text;
    const std::optional<std::string> refusal = glibRefusal(read, file);
    const Result<KeyFile> kitFile = KeyFile::parse(text);
    views.glib << "verdict " << (refusal ? *refusal : "read") << '\n';
    views.kit << "verdict " << (kitFile ? "read" : kitFile.error().message) << '\n';
    if (!refusal && kitFile) {
        const Strings groups = groupsOf(file.get());
        views.glib << "groups " << shown(groups) << '\n';
        views.kit << "groups " << shown(kitFile->groups()) << '\n';
        for (const std::string& group : groups) {
            const Strings raw = rawKeys(file.get(), group);
            const Strings keys = untranslatedKeys(raw);
            views.glib << "keys " << group << ": " << shown(keys) << '\n';
            views.kit << "keys " << group << ": " << shown(kitFile->keys(group)) << '\n';
            std::set<std::string> asked(raw.begin(), raw.end());
            asked.insert(keys.begin(), keys.end());
            asked.insert("Missing");
            for (const std::string& key : asked)
                compareKey(views, read, file.get(), *kitFile, group, key);
        }
        compareKey(views, read, file.get(), *kitFile, "No such group", "Key");
    }
    if (views.glib.str() == views.kit.str()) return std::nullopt;
    return "GLib:\n" + views.glib.str() + "the kit:\n" + views.kit.str();
}

}  // namespace kit::test
