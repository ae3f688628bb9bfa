#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/Result.h"

namespace kit::test {

/// Ends the process with `what` on standard error unless `condition` holds: for a property of
/// a reader's answer that no input may break. libFuzzer counts the abort as a finding, and the
/// corpus replay fails on it.
inline void fuzzCheck(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

/// Whether `text` is valid UTF-8 without a control character (C0, DEL or C1): what a terminal
/// shows as written, on one line, without moving the cursor or changing its colours.
inline bool showsAsWritten(std::string_view text) {
    static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F) return false;
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t point = lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3Fu);
        }
        const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
        if (point < least[length] || point > 0x10FFFF || surrogate || point <= 0x9F) return false;
        i += length;
    }
    return true;
}

/// What every refusal of a description must be: a reason, on one line, that quotes what the
/// description holds escaped, so that it shows whole and harmless on a terminal.
inline void checkRefusal(const Error& error) {
    fuzzCheck(!error.message.empty(), "a refusal says why");
    fuzzCheck(showsAsWritten(error.message), "a refusal shows on a terminal as written");
}

}  // namespace kit::test
