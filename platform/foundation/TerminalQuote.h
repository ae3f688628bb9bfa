#pragma once

#include <string>
#include <string_view>

namespace kit {

/// `text` in double quotes, fit for one line of a message on a terminal whatever it holds:
/// valid UTF-8 stays as it is, while a backslash, a double quote, a tab, a line break, every
/// other control character (NUL, escape, DEL, the C1 controls) and every byte that is no
/// part of valid UTF-8 are written as escapes: \\, \", \t, \n, \r, \xHH. So text read from a
/// file shows whole, and cannot move the cursor, recolour the terminal or end the line.
std::string quoteForTerminal(std::string_view text);

/// `text` escaped as quoteForTerminal escapes it, without quotes around it: for a message
/// that quotes what a file holds in quotes of its own, as GLib's do.
std::string escapeForTerminal(std::string_view text);

/// `text` escaped as escapeForTerminal escapes it, in the typographic quotes that GLib's
/// messages use (“text”), for messages that stand beside GLib's.
std::string curlyQuoteForTerminal(std::string_view text);

}  // namespace kit
