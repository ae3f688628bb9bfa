#include "platform/foundation/TerminalQuote.h"

#include "platform/foundation/Utf8Sequence.h"

namespace kit {

namespace {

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
        const std::size_t length = utf8SequenceLength(text);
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
