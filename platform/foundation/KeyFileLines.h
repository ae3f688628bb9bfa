#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kit {

/// Where the lines of a key file's text open its groups and set its keys, found in one pass.
/// The text is one that GLib has read without an error: what is wrong with a line only GLib
/// says, and a line that it took is a comment, a blank, a `[Group]` header or a `Key=value`
/// pair. Lines count from 1; a group given twice is one group, as GLib reads it.
class KeyFileLines {
  public:
    explicit KeyFileLines(std::string text);

    /// The line of the group's first header, or 0 when there is none.
    int groupLine(const std::string& group) const;
    /// The first line of the group that sets the key or a translation of it ("Name[de]" sets
    /// "Name"), or 0 when none does.
    int keyLine(const std::string& group, const std::string& key) const;

    /// A line that sets a key, translation and all, that its group has set before.
    struct Repeat {
        int line;
        std::string group;
        std::string key;
    };
    /// The first such line, or nothing.
    const std::optional<Repeat>& firstRepeat() const { return firstRepeat_; }

  private:
    struct Group {
        int line;
        std::unordered_map<std::string_view, int> keys;        // as the lines give them
        std::unordered_map<std::string_view, int> translated;  // by the key translated
    };

    // Held where moving the object leaves it, since the tables' names point into it.
    std::unique_ptr<const std::string> text_;
    std::unordered_map<std::string_view, Group> groups_;
    std::optional<Repeat> firstRepeat_;
};

}  // namespace kit
