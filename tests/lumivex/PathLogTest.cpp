#include <gtest/gtest.h>

#include <unistd.h>

#include "Lumivex/LumivexView.h"
#include "polygons/ReferencePolygon.h"
#include "tests/support/PathKinds.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/UtcMoment.h"

namespace kit::test {

namespace {

using namespace std::chrono;

// Each test runs in a scratch directory of its own, so "Lumivex.txt" lands there.
class PathLog : public ::testing::Test {
  protected:
    ScratchDirectory dir;
    ScopedCurrentDirectory here{dir.path()};

    std::string log() const { return readFile(dir / "Lumivex.txt"); }
};

struct ClockCase {
    const char* zone;
    system_clock::time_point moment;
    const char* timestamp;
};

TEST_F(PathLog, IsTheTimestampLineThenThePathDescriptionWithNothingAfter) {
    const ClockCase cases[] = {
        {"XST8", utcMoment(2026, 1, 9, 9, 2, 3, 7000), "2026-1-9 01:02:03.007 -0800"},
        {"XET-9", utcMoment(2026, 1, 9, 16, 2, 3, 7000), "2026-1-10 01:02:03.007 +0900"},
    };
    const std::string description = reference_polygon::path().description();
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.timestamp);
        ScopedTimeZone zone(c.zone);
        ScopedOverride<NSDate::Clock> clock([&] { return c.moment; });
        ASSERT_TRUE(NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400)));
        EXPECT_EQ(log(), std::string(c.timestamp) + "\npath = " + description);
    }
}

TEST_F(PathLog, WithoutATagStartsWithThePathLine) {
    auto view = NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(view);
    view->outputObject(reference_polygon::path(), "Lumivex.txt", "path = %@", std::nullopt);
    EXPECT_EQ(log(), "path = " + reference_polygon::path().description());
    EXPECT_TRUE(log().ends_with("closepath"));
}

TEST_F(PathLog, WritesTextOutsideAsciiAsUtf8WithoutAByteOrderMark) {
    auto view = NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(view);
    const std::string object = "Fläche → 3 ✓";
    view->outputObject(object, "Lumivex.txt", "path = %@", std::string("Zeit: früh"));
    EXPECT_EQ(log(),
              "Zeit: fr\xC3\xBCh\npath = Fl\xC3\xA4"
              "che \xE2\x86\x92 3 \xE2\x9C\x93");
}

TEST_F(PathLog, EachNewViewRewritesTheLog) {
    ScopedTimeZone zone("UTC0");
    {
        ScopedOverride<NSDate::Clock> clock([] { return utcMoment(2026, 1, 9, 1, 1, 1, 1000); });
        ASSERT_TRUE(NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400)));
    }
    ScopedOverride<NSDate::Clock> clock([] { return utcMoment(2026, 1, 9, 2, 2, 2, 2000); });
    ASSERT_TRUE(NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400)));
    EXPECT_EQ(log(),
              "2026-1-9 02:02:02.002 +0000\npath = " + reference_polygon::path().description());
}

TEST_F(PathLog, AnUnwritableLogDoesNotStopTheView) {
    std::filesystem::create_directory(dir / "Lumivex.txt");
    const auto view = NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->polygon(), reference_polygon::path());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Lumivex.txt"));
}

class PathLogOver : public PathLog, public ::testing::WithParamInterface<PathKind> {};

// The log replaces only a regular file or nothing: a name that stands for anything else keeps
// what it was, and the view is made all the same.
TEST_P(PathLogOver, ANameThatIsNoRegularFileIsLeftAsItIs) {
    const PathKind& kind = GetParam();
    if (kind.needsRoot && geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    kind.make(dir / "Lumivex.txt");
    const std::string before = describePath(dir / "Lumivex.txt");
    const auto view = NSView::make<LumivexView>(NSMakeRect(0, 0, 400, 400));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->polygon(), reference_polygon::path());
    EXPECT_EQ(describePath(dir / "Lumivex.txt"), before);
}

std::vector<PathKind> kindsButARegularFile() {
    std::vector<PathKind> kinds;
    for (const PathKind& kind : pathKinds()) {
        if (!kind.replaceable) kinds.push_back(kind);
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(EveryKindButARegularFile, PathLogOver,
                         ::testing::ValuesIn(kindsButARegularFile()),
                         [](const auto& info) { return info.param.id; });

}  // namespace

}  // namespace kit::test
