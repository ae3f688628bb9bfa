#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/TerminalQuote.h"

namespace kit::test {

namespace {

using namespace std::string_literals;

TEST(TerminalQuote, KeepsValidTextAndEscapesWhatATerminalWouldActOn) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"", R"("")"},
        {"MirvaneView", R"("MirvaneView")"},
        {"Save _As… ∑ 😀", R"("Save _As… ∑ 😀")"},
        {R"(a "b" \c)", R"("a \"b\" \\c")"},
        {"tab\tline\ncr\r", R"("tab\tline\ncr\r")"},
        // Shown whole, past the NUL.
        {"a.so\0.txt"s, R"("a.so\x00.txt")"},
        {"\x1b[31mred\x1b[0m\a\x7f", R"("\x1b[31mred\x1b[0m\x07\x7f")"},
        // The C1 controls as UTF-8, CSI among them; U+00A0 is the first character after them.
        {"\u0085\u009b2J\u00a0", "\"\\xc2\\x85\\xc2\\x9b2J\u00a0\""},
        // Not UTF-8: a stray continuation byte, a cut sequence, an overlong slash, a surrogate,
        // past U+10FFFF, a byte that never occurs.
        {"\x80", R"("\x80")"},
        {"caf\xc3", R"("caf\xc3")"},
        {"\xe2\x82", R"("\xe2\x82")"},
        {"\xc0\xaf", R"("\xc0\xaf")"},
        {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
        {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
        {"\xff", R"("\xff")"},
        {"\xef\xbb\xbfsaver", "\"\xef\xbb\xbfsaver\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteForTerminal(c.text), c.shown) << c.shown;
    }
}

}  // namespace

}  // namespace kit::test
