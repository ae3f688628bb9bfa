/*
 * Tests group and key names byte by byte, decoding UTF-8 only where a locale in brackets needs its
 * letters and digits told from other characters.
 */
#include "platform/foundation/KeyFileNames.h"

#include "platform/foundation/UnicodeAlphanumeric.h"
#include "platform/foundation/Utf8Sequence.h"

namespace kit {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isLocaleCharacter(std::string_view rest) {
    const char c = rest.front();
    if (c == '-' || c == '_' || c == '.' || c == '@') return true;
    const std::size_t length = utf8SequenceLength(rest);
    return length != 0 && isUnicodeAlphanumeric(utf8CodePoint(rest, length));
}

}  // namespace

bool isKeyFileGroupName(std::string_view name) {
    for (const char c : name) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '[' || c == ']' || byte < 0x20 || byte == 0x7F) return false;
    }
    return !name.empty();
}

bool isKeyFileKeyName(std::string_view name) {
    std::size_t end = name.find_first_of("[]");
    if (end == std::string_view::npos) end = name.size();
    if (end == 0 || name.front() == ' ' || name[end - 1] == ' ') return false;
    if (end == name.size()) return true;
    if (name[end] != '[') return false;
    std::size_t at = end + 1;
    while (at < name.size() && isLocaleCharacter(name.substr(at))) {
        // GLib steps to the next byte that continues no sequence, whatever the character.
        for (++at; at < name.size() && isContinuationByte(name[at]); ++at) {
        }
    }
    // The loop stops at the first character that no locale holds, which must be the closing
    // bracket and the last byte: "Name[de]" stops at 7 of 8. An unclosed "Name[de" runs to the end
    // and fails before name[at] is read.
    return at + 1 == name.size() && name[at] == ']';
}

}  // namespace kit
