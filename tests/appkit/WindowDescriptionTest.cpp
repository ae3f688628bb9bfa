#include <gtest/gtest.h>

#include "platform/appkit/WindowDescription.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

TEST(WindowDescriptionTest, GivesTheContentSizeAndTheViewClass) {
    const WindowDescription description = required(
        WindowDescription::parse("window width=480 height=400\ncontent-view class=SomeView\n"));
    EXPECT_EQ(description.width, 480);
    EXPECT_EQ(description.height, 400);
    EXPECT_EQ(description.contentViewClass, "SomeView");
}

TEST(WindowDescriptionTest, NeedsOneWindowThenOneContentView) {
    for (const char* text :
         {"", "window width=1 height=1", "content-view class=V\nwindow width=1 height=1",
          "window width=1 height=1\ncontent-view class=V\ncontent-view class=W",
          "window width=1 height=1\nbutton\ncontent-view class=V",
          "window width=1 height=1\ncontent-view"}) {
        EXPECT_FALSE(WindowDescription::parse(text)) << text;
    }
}

}  // namespace

}  // namespace kit::test
