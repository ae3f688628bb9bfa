#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

/// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it starts with
/// none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
/// `text` is not empty.
std::size_t utf8SequenceLength(std::string_view text);

/// The code point of the valid sequence of `length` bytes (utf8SequenceLength's) at the start
/// of `text`.
char32_t utf8CodePoint(std::string_view text, std::size_t length);

/// Whether `text` is valid UTF-8 throughout.
bool isUtf8(std::string_view text);

/// `text` with each byte that starts no valid sequence replaced by U+FFFD: how GLib's
/// messages quote text that is not UTF-8, so that the kit's stand beside them unchanged.
std::string withReplacementCharacters(std::string_view text);

}  // namespace kit
