/*
 * Reads a key file's text once, in parse(), and answers later questions from the lines kept then.
 * A value stays as written until it is asked for: the getters find its line through entry(), then
 * check its UTF-8 and read its escapes, so a value that is not UTF-8 does not by itself stop
 * parse(). The overloads with a fallback ask hasKey() first and then take the same path.
 * onlyGroups() and onlyKeys() go through the names for callers that want none unknown, and
 * failure() puts a line number before a message.
 */
#include "platform/foundation/KeyFile.h"

#include <algorithm>
#include <unordered_set>

#include "platform/foundation/KeyFileValue.h"
#include "platform/foundation/LanguageNames.h"
#include "platform/foundation/TerminalQuote.h"
#include "platform/foundation/Utf8Sequence.h"

namespace kit {

namespace {

// The number, from 1, of the line on which `text` ends: "a\nb" has one line feed and gives 2, an
// empty text gives 1.
int lineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

KeyFile::KeyFile(KeyFileLines lines) : lines_(std::move(lines)) {}
KeyFile::KeyFile(KeyFile&&) noexcept = default;
KeyFile& KeyFile::operator=(KeyFile&&) noexcept = default;
KeyFile::~KeyFile() = default;

Result<KeyFile> KeyFile::parse(std::string_view text) {
    // Checked before anything walks the text, and with a byte-order mark still counted; a text of
    // exactly maximumSize passes.
    if (text.size() > maximumSize) {
        return Error{tooLarge};
    }
    // A byte-order mark, which some editors put first, says nothing in UTF-8; GLib would take
    // it for the first line's text.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    // GLib reads the lines as C strings: a value would end at a NUL unseen.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Error{lineError(lineCount(text.substr(0, nul)), "a NUL byte")};
    }
    Result<KeyFileLines> lines = KeyFileLines::read(text);
    if (!lines) return lines.error();
    return KeyFile(std::move(*lines));
}

std::vector<std::string> KeyFile::groups() const {
    std::vector<std::string> result;
    result.reserve(lines_.groups().size());
    for (const KeyFileLines::Group& group : lines_.groups()) result.push_back(group.name);
    return result;
}

std::vector<std::string> KeyFile::keys(const std::string& group) const {
    std::vector<std::string> result;
    const KeyFileLines::Group* found = lines_.group(group);
    if (!found) return result;
    // The views point into the keys that lines_ holds, which stay put during the loop; views of
    // the strings in `result` could dangle when it grows.
    std::unordered_set<std::string_view> seen(found->entries.size());
    for (const KeyFileLines::Entry& entry : found->entries) {
        // Without a `[`, find() gives npos and the whole key is taken: "Name", "Name[de]" and
        // "Icon" become "Name" and "Icon".
        const std::string_view untranslated =
            std::string_view(entry.key).substr(0, entry.key.find('['));
        if (seen.insert(untranslated).second) result.emplace_back(untranslated);
    }
    return result;
}

// Asks for the key exactly as written: a group with "Name[de]" alone has no "Name" here, though
// keys() lists it.
bool KeyFile::hasKey(const std::string& group, const std::string& key) const {
    const KeyFileLines::Group* found = lines_.group(group);
    return found && lines_.entry(*found, key);
}

// The pointer leads into lines_, so it must not outlive what this object holds. A missing group or
// key has no line, so these errors carry no number.
Result<const KeyFileLines::Entry*> KeyFile::entry(const std::string& group,
                                                  const std::string& key) const {
    const KeyFileLines::Group* found = lines_.group(group);
    if (!found) return Error{"Key file does not have group " + curlyQuoteForTerminal(group)};
    const KeyFileLines::Entry* line = lines_.entry(*found, key);
    if (!line) {
        return Error{"Key file does not have key " + curlyQuoteForTerminal(key) + " in group " +
                     curlyQuoteForTerminal(group)};
    }
    return line;
}

Result<void> KeyFile::checkUtf8(const KeyFileLines::Entry& entry, const std::string& group,
                                const std::string& key) const {
    // The value is checked with its escapes unread; as they stand for ASCII characters alone,
    // reading them later cannot make it invalid.
    if (isUtf8(entry.value)) return {};
    return failure(group, key,
                   "Key file contains key " + curlyQuoteForTerminal(key) + " with value " +
                       curlyQuoteForTerminal(withReplacementCharacters(entry.value)) +
                       " which is not UTF-8");
}

Result<std::string> KeyFile::text(const KeyFileLines::Entry& entry, const std::string& group,
                                  const std::string& key) const {
    if (const Result<void> checked = checkUtf8(entry, group, key); !checked) {
        return checked.error();
    }
    return unescapedKeyFileValue(entry.value);
}

Result<std::string> KeyFile::string(const std::string& group, const std::string& key) const {
    const Result<const KeyFileLines::Entry*> found = entry(group, key);
    if (!found) return found.error();
    return text(**found, group, key);
}

Result<std::string> KeyFile::string(const std::string& group, const std::string& key,
                                    const std::string& fallback) const {
    // The fallback covers a missing group or key alone: a value that is there but not UTF-8 is
    // still an error.
    return hasKey(group, key) ? string(group, key) : Result<std::string>(fallback);
}

Result<std::string> KeyFile::localeString(const std::string& group, const std::string& key,
                                          const std::string& fallback) const {
    return hasKey(group, key) ? localeString(group, key) : Result<std::string>(fallback);
}

Result<std::string> KeyFile::localeString(const std::string& group, const std::string& key) const {
    // The untranslated key must be there even when a translation would be used: a group with
    // "Name[de]" alone gives an error for "Name".
    const Result<const KeyFileLines::Entry*> untranslated = entry(group, key);
    if (!untranslated) return untranslated.error();
    const KeyFileLines::Group& found = *lines_.group(group);
    // A translation that is not UTF-8 is passed over, as GLib passes it.
    for (const std::string& language : userLanguageNames()) {
        const KeyFileLines::Entry* translation = lines_.entry(found, key + "[" + language + "]");
        if (translation && isUtf8(translation->value)) {
            return unescapedKeyFileValue(translation->value);
        }
    }
    return text(**untranslated, group, key);
}

Result<std::vector<std::string>> KeyFile::stringList(const std::string& group,
                                                     const std::string& key) const {
    const Result<const KeyFileLines::Entry*> found = entry(group, key);
    if (!found) return found.error();
    if (const Result<void> checked = checkUtf8(**found, group, key); !checked) {
        return checked.error();
    }
    std::optional<std::vector<std::string>> items = keyFileValueList((*found)->value);
    if (!items) {
        return failure(group, key,
                       "Key file contains key " + curlyQuoteForTerminal(key) +
                           " which has a value that cannot be interpreted.");
    }
    return std::move(*items);
}

Result<void> KeyFile::onlyGroups(const std::function<bool(const std::string&)>& known) const {
    for (const KeyFileLines::Group& group : lines_.groups()) {
        if (!group.name.starts_with("X-") && !known(group.name)) {
            return failure(group.name, "unknown group " + curlyQuoteForTerminal(group.name));
        }
    }
    return {};
}

Result<void> KeyFile::onlyKeys(const std::string& group,
                               const std::vector<std::string>& known) const {
    // keys() drops locales, so `known` needs "Name" and not "Name[de]"; a missing group has no
    // keys and passes.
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
    // keyLine() also matches a translation, so a name from keys() that only "Name[de]" sets still
    // finds its line. For no match it gives 0, and lineError() leaves the message bare.
    return Error{lineError(lines_.keyLine(group, key), message)};
}

Error KeyFile::failure(const std::string& group, const std::string& message) const {
    return Error{lineError(lines_.groupLine(group), message)};
}

}  // namespace kit
