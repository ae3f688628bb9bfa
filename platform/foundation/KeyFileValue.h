#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// A value as written after `Key=`, with its escapes read as GLib reads them: `\s`, `\n`,
/// `\t`, `\r` and `\\` are a blank, a line feed, a tab, a carriage return and a backslash; any
/// other escape stays as written, and a backslash that ends the value is dropped (GLib says
/// the value "cannot be interpreted", yet hands it out so).
std::string unescapedKeyFileValue(std::string_view value);

/// The `;`-separated items of the value, escapes read, `\;` a `;` in an item, and a last
/// separator ending the last item rather than starting an empty one; or nothing when an
/// escape is one that unescapedKeyFileValue would keep as written or drop.
std::optional<std::vector<std::string>> keyFileValueList(std::string_view value);

}  // namespace kit
