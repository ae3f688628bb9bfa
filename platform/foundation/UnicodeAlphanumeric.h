#pragma once

namespace kit {

/// Whether the code point is a letter or a number in Unicode 15.0 (general categories L and
/// N), as GLib's g_unichar_isalnum says: the characters that a key's `[locale]` may hold.
bool isUnicodeAlphanumeric(char32_t point);

}  // namespace kit
