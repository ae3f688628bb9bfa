#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Screen Savers/Quenridge/NSScreenAdditions.h"
#include "platform/appkit/NSScreen.h"

namespace kit::test {

namespace {

TEST(LargestScreenSize, ReturnsTheScreenOfTheLargestAreaTheFirstOfEqualOnes) {
    struct Case {
        std::string name;
        std::vector<NSSize> screens;
        NSSize largest;
    };
    const Case cases[] = {
        {"smaller first", {{1280, 1024}, {1920, 1080}}, {1920, 1080}},
        {"larger first", {{1920, 1080}, {1280, 1024}}, {1920, 1080}},
        {"equal areas, wide first", {{1600, 900}, {900, 1600}}, {1600, 900}},
        {"equal areas, tall first", {{900, 1600}, {1600, 900}}, {900, 1600}},
        {"one screen", {{800, 600}}, {800, 600}},
        {"none", {}, {0, 0}},
        {"only screens without area", {{0, 1080}, {1920, 0}}, {0, 0}},
        {"a screen without area first", {{1920, 0}, {640, 480}}, {640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NSRect> frames;
        for (const NSSize& size : c.screens) frames.push_back({{100, 200}, size});
        ScopedOverride<NSScreen::Source> source(frames);
        EXPECT_EQ(MultipaneAdditions::largestScreenSize(), c.largest);
    }
}

TEST(LargestScreenSize, AsksForTheScreensAnewAtEveryCall) {
    std::vector<NSScreen> screens{NSScreen(NSMakeRect(0, 0, 800, 600))};
    ScopedOverride<NSScreen::Source> source(
        [&]() -> const std::vector<NSScreen>& { return screens; });
    EXPECT_EQ(MultipaneAdditions::largestScreenSize(), (NSSize{800, 600}));
    screens.emplace_back(NSMakeRect(800, 0, 1024, 768));
    EXPECT_EQ(MultipaneAdditions::largestScreenSize(), (NSSize{1024, 768}));
}

}  // namespace

}  // namespace kit::test
