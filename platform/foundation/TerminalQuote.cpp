#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

/// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it starts with
/// none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

void appendHex(std::string& out, std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
}

/// One ASCII character as it shows between the quotes.
void appendAscii(std::string& out, char c) {
    switch (c) {
        case '\\':
        case '"':
            out += '\\';
            out += c;
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            if (c < 0x20 || c == 0x7F) {
                appendHex(out, std::string_view(&c, 1));
            } else {
                out += c;
            }
    }
}

}  // namespace

std::string quoteForTerminal(std::string_view text) {
    return "\"" + escapeForTerminal(text) + "\"";
}

std::string curlyQuoteForTerminal(std::string_view text) {
    return "\u201c" + escapeForTerminal(text) + "\u201d";
}

std::string escapeForTerminal(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        const std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
        // The C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
        const bool c1Control =
            length == 2 && sequence[0] == '\xC2' && static_cast<unsigned char>(sequence[1]) < 0xA0;
        if (length == 1) {
            appendAscii(out, sequence[0]);
        } else if (length == 0 || c1Control) {
            appendHex(out, sequence);
        } else {
            out += sequence;
        }
        text.remove_prefix(sequence.size());
    }
    return out;
}

}  // namespace kit
