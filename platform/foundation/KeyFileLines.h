#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Result.h"

namespace kit {

/// `message` as an error of line `line` of a text ("line 3: ..."), or alone for no line (0).
std::string lineError(int line, const std::string& message);

/// The lines of a key file, read in one pass: comments and blanks, `[Group]` headers and
/// `Key=value` pairs, as GLib's GKeyFile reads them, and the groups and keys that they give.
/// Lines count from 1; a group given twice is one group, as GLib reads it.
class KeyFileLines {
  public:
    /// A `Key=value` line: the key as the line gives it (`Name[de]` too), and the value as
    /// written, escapes and all.
    struct Entry {
        std::string key;
        std::string value;
        int line;
    };
    struct Group {
        std::string name;
        int line;  // of its first header
        std::vector<Entry> entries;
    };

    /// The lines of the text, or an error for the first line that GLib refuses, in GLib's
    /// words (what they quote escaped for a terminal): `line 3: Key file contains line “x”
    /// which is not a key-value pair, group, or comment`. A text that GLib reads may still
    /// set a key twice in a group, which GLib would keep the last of unseen: that is an error
    /// too, for the line that repeats it.
    static Result<KeyFileLines> read(std::string_view text);

    /// The groups in the order of the text.
    const std::vector<Group>& groups() const { return groups_; }
    /// The group, or null.
    const Group* group(const std::string& name) const;
    /// The line of the group that sets the key exactly as named, or null.
    const Entry* entry(const Group& group, const std::string& key) const;

    /// The line of the group's first header, or 0 when there is none.
    int groupLine(const std::string& group) const;
    /// The first line of the group that sets the key or a translation of it ("Name[de]" sets
    /// "Name"), or 0 when none does.
    int keyLine(const std::string& group, const std::string& key) const;

  private:
    // Where each group's keys are, by the key as the line gives it.
    using Index = std::unordered_map<std::string, std::size_t>;
    class Reader;

    std::vector<Group> groups_;
    std::vector<Index> indexes_;  // one for each group
    std::unordered_map<std::string, std::size_t> groupIndex_;
};

}  // namespace kit
