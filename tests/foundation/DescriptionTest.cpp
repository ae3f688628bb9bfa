#include <gtest/gtest.h>

#include "platform/foundation/Description.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

TEST(DescriptionTest, ReadsKeywordsAndFieldsSkippingCommentsAndBlankLines) {
    const auto records =
        required(parseDescription("# a comment\n"
                                  "\n"
                                  "  # a 12\" screen, a quote left open in a comment\n"
                                  "window width=480 height=\"48 0\"\r\n"
                                  "  item label=\"Save _As…\" action=save-as\n"
                                  "empty\n"
                                  "tail value=\"\""));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].keyword, "window");
    EXPECT_EQ(records[0].line, 4);
    EXPECT_EQ(records[0].fields,
              (std::map<std::string, std::string>{{"width", "480"}, {"height", "48 0"}}));
    EXPECT_EQ(required(records[1].field("label")), "Save _As…");
    EXPECT_TRUE(records[2].fields.empty());
    EXPECT_EQ(required(records[3].field("value")), "");
    EXPECT_EQ(records[3].field("missing", "fallback"), "fallback");
}

TEST(DescriptionTest, SkipsAByteOrderMarkAtTheStartOnly) {
    const auto records = required(parseDescription("\xEF\xBB\xBFwindow width=480\n"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].keyword, "window");
    // Further on it is text like any other.
    EXPECT_EQ(required(parseDescription("item a=1\n\xEF\xBB\xBFitem b=2\n"))[1].keyword,
              "\xEF\xBB\xBFitem");
}

TEST(DescriptionTest, RejectsMalformedLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"ok a=1\nitem label=\"open", "line 2: a quoted value does not end"},
        {"item label", "line 1: \"label\" is not a name=value field"},
        {"item =value", "line 1: \"=value\" is not a name=value field"},
        {"item a=1 a=2", "line 1: the field \"a\" is given twice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(parseDescription(c.text)), c.message) << c.text;
    }
}

TEST(DescriptionTest, DimensionsAreWholePositiveNumbers) {
    for (const char* bad : {"0", "-4", "4.5", "12px", "", "100001"}) {
        const auto records =
            required(parseDescription(std::string("window width=\"") + bad + "\""));
        EXPECT_FALSE(records[0].dimension("width")) << bad;
    }
    EXPECT_EQ(required(required(parseDescription("window width=100000"))[0].dimension("width")),
              100000);
    EXPECT_FALSE(required(parseDescription("window"))[0].dimension("width"));
}

}  // namespace

}  // namespace kit::test
