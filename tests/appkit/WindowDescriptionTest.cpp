#include <gtest/gtest.h>

#include "platform/appkit/WindowDescription.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

TEST(WindowDescriptionTest, GivesTheContentSizeAndTheViewClass) {
    const WindowDescription description = required(WindowDescription::parse(
        "# a window\n[Window]\nWidth=480\nHeight=400\nContentViewClass=SomeView\n"));
    EXPECT_EQ(description.width, 480);
    EXPECT_EQ(description.height, 400);
    EXPECT_EQ(description.contentViewClass, "SomeView");
}

TEST(WindowDescriptionTest, NeedsASizeInRangeAndAViewClassNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "Key file does not have group \u201cWindow\u201d"},
        {"[Window]\nWidth=1\nHeight=1\n",
         "Key file does not have key \u201cContentViewClass\u201d in group \u201cWindow\u201d"},
        {"[Window]\nWidth=1\nContentViewClass=V\n",
         "Key file does not have key \u201cHeight\u201d in group \u201cWindow\u201d"},
        {"[Window]\nWidth=1\nHeight=1\nContentViewClass=V\n[Button]\n",
         "line 5: unknown group \u201cButton\u201d"},
        {"[Window]\nWidth=1\nHeight=1\nTitle=T\nContentViewClass=V\n",
         "line 4: unknown key \u201cTitle\u201d in group \u201cWindow\u201d"},
        {"[Window]\nWidth=1\nHeight=1\nContentViewClass=V\nWidth=2\n",
         "line 5: key \u201cWidth\u201d is given twice in group \u201cWindow\u201d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(WindowDescription::parse(c.text)), c.message) << c.text;
    }
}

TEST(WindowDescriptionTest, ASizeIsAWholeNumberFromOneTo100000) {
    for (const char* bad : {"0", "-4", "4.5", "12px", "", "100001", "0x10", "1e3"}) {
        const std::string text =
            std::string("[Window]\nHeight=1\nWidth=") + bad + "\nContentViewClass=V\n";
        EXPECT_EQ(errorMessage(WindowDescription::parse(text)),
                  std::string("line 3: Width must be a whole number from 1 to 100000, not "
                              "\u201c") +
                      bad + "\u201d")
            << bad;
    }
    EXPECT_EQ(
        required(WindowDescription::parse("[Window]\nWidth=100000\nHeight=1\nContentViewClass=V\n"))
            .width,
        100000);
}

}  // namespace

}  // namespace kit::test
