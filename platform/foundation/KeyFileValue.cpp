/*
 * Reads the escapes of a raw value, either into one string or into a list split at `;`. Both walk
 * the bytes once and share escaped(), but differ on an escape it does not know: the string keeps
 * it, the list gives up.
 */
#include "platform/foundation/KeyFileValue.h"

namespace kit {

namespace {

constexpr char separator = ';';

// What the escape `\c` stands for, or 0 when it is none of the five.
char escaped(char c) {
    switch (c) {
        case 's':
            return ' ';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case '\\':
            return '\\';
        default:
            return 0;
    }
}

}  // namespace

std::string unescapedKeyFileValue(std::string_view value) {
    std::string out;
    // Enough for the whole result, as no escape grows: `\n` shrinks to one character and `\x`
    // stays two.
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
        } else if (++i < value.size()) {
            const char meant = escaped(value[i]);
            if (meant == 0) out += '\\';
            out += meant == 0 ? value[i] : meant;
        }
    }
    return out;
}

std::optional<std::vector<std::string>> keyFileValueList(std::string_view value) {
    std::vector<std::string> items;
    std::string item;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == separator) {
            items.push_back(std::move(item));
            // A moved-from string has no specified content, so it is emptied before the next item.
            item.clear();
            continue;
        }
        if (value[i] != '\\') {
            item += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        // An escaped separator joins the item instead of ending it: `a\;b;c;` gives "a;b" and "c".
        const char meant = value[i] == separator ? separator : escaped(value[i]);
        if (meant == 0) return std::nullopt;
        item += meant;
    }
    // Every character makes an item, escapes too: only a last separator leaves one empty.
    if (!item.empty()) items.push_back(std::move(item));
    return items;
}

}  // namespace kit
