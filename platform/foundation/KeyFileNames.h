#pragma once

#include <string_view>

namespace kit {

/// Whether a `[Group]` header may name the group so: not empty, and without brackets or
/// ASCII control characters.
bool isKeyFileGroupName(std::string_view name);

/// Whether a line may set a key so: not empty, without `=`, brackets or a space at either
/// end, but for one `[locale]` at the end of Unicode letters and digits, `-`, `_`, `.` and
/// `@` (or none: `Name[]` is a key of its own). GLib takes any other byte, not UTF-8 too.
bool isKeyFileKeyName(std::string_view name);

}  // namespace kit
