#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/saver-host/DamageRegion.h"

namespace kit::test {

namespace {

constexpr int width = 640, height = 480;

TEST(DamageRegion, MergesWhatOverlapsOrLiesCloseAndTakesTheWholePictureForMostOfIt) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one", {{10, 20, 30, 40}}, {{10, 20, 30, 40}}},
        {"cut to the picture", {{-5, 470, 20, 30}}, {{0, 470, 15, 10}}},
        {"outside or empty", {{700, 0, 10, 10}, {5, 5, 0, 9}, {5, 5, 9, -1}}, {}},
        {"overlapping", {{10, 10, 20, 20}, {25, 25, 20, 20}}, {{10, 10, 35, 35}}},
        {"apart", {{0, 0, 10, 10}, {300, 300, 10, 10}}, {{0, 0, 10, 10}, {300, 300, 10, 10}}},
        {"close", {{0, 0, 40, 40}, {45, 0, 40, 40}}, {{0, 0, 85, 40}}},
        {"a merge that meets a third",
         {{0, 0, 50, 50}, {60, 0, 50, 50}, {30, 45, 50, 200}},
         {{0, 0, 110, 245}}},
        {"half of the picture", {{0, 0, 320, 480}}, {{0, 0, width, height}}},
    };
    for (const Case& c : cases) {
        DamageRegion region(width, height);
        for (const PixelRect& rect : c.added) region.add(rect);
        EXPECT_EQ(region.rectangles(), c.expected) << c.name;
    }
    DamageRegion all(width, height);
    all.add(PixelRect{1, 1, 1, 1});
    all.addAll();
    EXPECT_EQ(all.rectangles(), (std::vector<PixelRect>{{0, 0, width, height}}));
    all.clear();
    EXPECT_TRUE(all.isEmpty());
}

TEST(DamageRegion, HandsOutRectanglesThatHoldEveryPixelAddedAndDoNotOverlap) {
    // Few rectangles are merged pair by pair, many on a grid: both ways, scattered ones of
    // every size from a small generator of its own.
    std::uint32_t state = 99;
    const auto next = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    // A picture large enough that the rectangles leave most of it alone; one region for
    // every case, as a host keeps it from pass to pass, so that what a merge leaves in its
    // working memory shows in the next.
    constexpr int width = 1600, height = 1200;
    DamageRegion region(width, height);
    for (const int count : {12, 40, 300, 200}) {
        SCOPED_TRACE(std::to_string(count) + " rectangles");
        std::vector<PixelRect> added;
        for (int i = 0; i < count; ++i) {
            const int size = 1 + next(count > 100 ? 8 : 60);
            added.push_back({next(width) - 5, next(height) - 5, size + next(size), size});
        }
        region.clear();
        for (const PixelRect& rect : added) region.add(rect);
        const std::vector<PixelRect> rects = region.rectangles();
        ASSERT_GT(rects.size(), 1u) << "the case is not to be all of the picture";
        std::vector<int> cover(width * height, 0);
        for (const PixelRect& r : rects) {
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height);
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) ++cover[y * width + x];
            }
        }
        int overlapping = 0, missing = 0;
        for (const int n : cover) overlapping += n > 1;
        for (const PixelRect& r : added) {
            for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, height); ++y) {
                for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, width); ++x) {
                    missing += cover[y * width + x] == 0;
                }
            }
        }
        EXPECT_EQ(overlapping, 0);
        EXPECT_EQ(missing, 0);
    }
}

}  // namespace

}  // namespace kit::test
