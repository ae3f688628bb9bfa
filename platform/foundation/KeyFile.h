#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "platform/foundation/KeyFileLines.h"

namespace kit {

/// A freedesktop key file, the format of desktop entries, read as GLib's GKeyFile reads it
/// (its verdicts and its messages) without loading GLib: `[Group]` headers, `Key=value`
/// lines, `#` comments, `Key[locale]=value` translations and `;`-separated lists
/// (docs/descriptions.md). Every error is one line, and names the line of the text where it
/// can.
class KeyFile {
  public:
    /// The most text that parse() reads: far more than any description needs, and little
    /// enough to read at once.
    static constexpr std::size_t maximumSize = std::size_t{1} << 20;
    /// What parse() says of a larger text, and a reader of one may say before reading it.
    static constexpr const char* tooLarge = "larger than 1 MiB, the most that is read";

    /// Reads the text, in time that grows as its length does. An error for a text larger than
    /// maximumSize, a line that GLib would refuse, a NUL byte (a value would end there unseen) or
    /// a key that a group gives twice (GLib would keep the last), each but the first naming
    /// the line: `line 3: Key file contains line “x” which is not a key-value pair, group,
    /// or comment`.
    static Result<KeyFile> parse(std::string_view text);

    KeyFile(KeyFile&&) noexcept;
    KeyFile& operator=(KeyFile&&) noexcept;
    ~KeyFile();

    /// The groups, in the order of the text.
    std::vector<std::string> groups() const;
    /// The group's keys in the order of the text, a translation without its locale
    /// ("Name[de]" is "Name"), each once.
    std::vector<std::string> keys(const std::string& group) const;
    bool hasKey(const std::string& group, const std::string& key) const;

    /// The value, or an error when the group or the key is missing (GLib's message names
    /// both) or the value is not UTF-8 (naming its line).
    Result<std::string> string(const std::string& group, const std::string& key) const;
    /// The value, or `fallback` when the key is missing.
    Result<std::string> string(const std::string& group, const std::string& key,
                               const std::string& fallback) const;
    /// The value in the first of the user's languages (LANGUAGE, LC_ALL, LC_MESSAGES,
    /// LANG) that the file translates it to, else the untranslated one; errors as string().
    Result<std::string> localeString(const std::string& group, const std::string& key) const;
    /// The same, or `fallback` when the key is missing.
    Result<std::string> localeString(const std::string& group, const std::string& key,
                                     const std::string& fallback) const;
    /// The `;`-separated list, or an error as for string(), or for an escape that a list
    /// cannot hold (one that string() keeps as written or drops).
    Result<std::vector<std::string>> stringList(const std::string& group,
                                                const std::string& key) const;

    /// An error for the first group that `known` does not take, naming its line; groups that
    /// start with "X-" are extensions, and always allowed.
    Result<void> onlyGroups(const std::function<bool(const std::string&)>& known) const;
    /// An error for the first key of the group that is not one of `known`, naming its line;
    /// keys that start with "X-" are extensions, and always allowed. A misspelt key would
    /// otherwise pass unnoticed.
    Result<void> onlyKeys(const std::string& group, const std::vector<std::string>& known) const;

    /// The error `message`, naming the line that sets the key.
    Error failure(const std::string& group, const std::string& key,
                  const std::string& message) const;
    /// The error `message`, naming the line of the group's header.
    Error failure(const std::string& group, const std::string& message) const;

  private:
    explicit KeyFile(KeyFileLines lines);

    // The line that sets the key, or the error that GLib gives for a missing one.
    Result<const KeyFileLines::Entry*> entry(const std::string& group,
                                             const std::string& key) const;
    // An error, as GLib gives it, when the line's value is not UTF-8.
    Result<void> checkUtf8(const KeyFileLines::Entry& entry, const std::string& group,
                           const std::string& key) const;
    // The value of the line as string() gives it.
    Result<std::string> text(const KeyFileLines::Entry& entry, const std::string& group,
                             const std::string& key) const;

    KeyFileLines lines_;
};

}  // namespace kit
