#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "platform/appkit/NSScreen.h"

namespace kit::test {

namespace {

std::vector<NSRect> framesOf(const std::vector<NSScreen>& screens) {
    std::vector<NSRect> frames;
    for (const NSScreen& screen : screens) frames.push_back(screen.frame());
    return frames;
}

// A saver may ask for the screens every frame: it gets the list its source keeps, never a
// copy of it.
TEST(NSScreen, HandsOutTheListTheSourceKeeps) {
    EXPECT_TRUE(NSScreen::screens().empty()) << "without a source";

    std::vector<NSScreen> kept{NSScreen(NSMakeRect(0, 0, 800, 600))};
    const ScopedOverride<NSScreen::Source> source(
        [&]() -> const std::vector<NSScreen>& { return kept; });
    EXPECT_EQ(&NSScreen::screens(), &kept);
}

TEST(NSScreen, KeepsAFixedListInOrderAtOnePlaceWhileOthersComeAndGo) {
    const std::vector<NSRect> frames{NSMakeRect(0, 0, 640, 480), NSMakeRect(640, 0, 800, 600)};
    const ScopedOverride<NSScreen::Source> outer(frames);
    const std::vector<NSScreen>* const list = &NSScreen::screens();
    EXPECT_EQ(framesOf(*list), frames);
    EXPECT_EQ(&NSScreen::screens(), list) << "asked again";
    {
        const ScopedOverride<NSScreen::Source> inner(std::vector<NSRect>{});
        EXPECT_TRUE(NSScreen::screens().empty());
    }
    EXPECT_EQ(&NSScreen::screens(), list) << "once another source has come and gone";
    EXPECT_EQ(framesOf(*list), frames);
}

// A source that answered a list of its own making would hand out one already gone.
const auto madeAnew = [] { return std::vector<NSScreen>{}; };
const auto keptElsewhere = []() -> const std::vector<NSScreen>& { return NSScreen::screens(); };
static_assert(!std::is_constructible_v<NSScreen::Source, decltype(madeAnew)>);
static_assert(std::is_constructible_v<NSScreen::Source, decltype(keptElsewhere)>);

}  // namespace

}  // namespace kit::test
