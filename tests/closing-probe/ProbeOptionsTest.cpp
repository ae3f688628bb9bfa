#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/ProbeOptions.h"

namespace kit::probe {
namespace {

using Arguments = std::vector<std::string>;
using test::errorMessage;
using test::required;

TEST(ProbeOptions, DefaultsDrawEveryShapeWithTheHairAtFiveWidthsWithMiterJoins) {
    const ProbeOptions options = required(parseProbeOptions({}));
    EXPECT_TRUE(options.renderers.empty()) << "every renderer that works here";
    EXPECT_EQ(options.output, "closing-probe.html");
    EXPECT_EQ(options.csvPath(), "closing-probe.csv");
    EXPECT_EQ(options.jobs, 0) << "one per core";
    const SweepChoice& sweep = options.sweep;
    EXPECT_TRUE(sweep.referenceInPlace && sweep.referenceMoved && sweep.stepped);
    EXPECT_EQ(sweep.sides, (std::vector<std::int32_t>{6, 7, 8, 9, 11, 12}));
    EXPECT_EQ(sweep.widths, (std::vector<float>{1, 2, 5, 10, 20}));
    EXPECT_EQ(sweep.joins, (std::vector<LineJoin>{LineJoin::miter}));
}

TEST(ProbeOptions, TakesOneOrTwoDashesListsAndValuesAfterASpaceOrAnEqualsSign) {
    const ProbeOptions options = required(parseProbeOptions({"-renderer",
                                                             "cairo",
                                                             "--output=out/report.html",
                                                             "--shapes",
                                                             "moved,stepped",
                                                             "--sides=7,18",
                                                             "-sizes",
                                                             "15,2000",
                                                             "--turns",
                                                             "-1.5,0",
                                                             "--widths=0.5,100",
                                                             "--joins",
                                                             "round,bevel,miter",
                                                             "--grid",
                                                             "64",
                                                             "--straddles=0",
                                                             "--panels",
                                                             "0",
                                                             "--jobs",
                                                             "3"}));
    EXPECT_EQ(options.renderers, Arguments{"cairo"});
    EXPECT_EQ(options.csvPath(), "out/report.csv");
    const SweepChoice& sweep = options.sweep;
    EXPECT_FALSE(sweep.referenceInPlace);
    EXPECT_TRUE(sweep.referenceMoved && sweep.stepped);
    EXPECT_EQ(sweep.sides, (std::vector<std::int32_t>{7, 18}));
    EXPECT_EQ(sweep.sizes, (std::vector<float>{15, 2000}));
    EXPECT_EQ(sweep.turns, (std::vector<float>{-1.5f, 0}));
    EXPECT_EQ(sweep.widths, (std::vector<float>{0.5f, 100}));
    EXPECT_EQ(sweep.joins,
              (std::vector<LineJoin>{LineJoin::round, LineJoin::bevel, LineJoin::miter}));
    EXPECT_EQ(sweep.grid, 64);
    EXPECT_EQ(sweep.straddles, 0);
    EXPECT_EQ(options.panels, 0);
    EXPECT_EQ(options.jobs, 3);
    EXPECT_EQ(required(parseProbeOptions({"--csv", "raw.csv"})).csvPath(), "raw.csv");
    EXPECT_TRUE(required(parseProbeOptions({"--help"})).help);
}

TEST(ProbeOptions, OneCaseWritesItsPicturesAndFilesIntoAFolderNamedAfterItUnlessTold) {
    const std::string id = "7s40t2.62-w20m-s256n0.25";
    const ProbeOptions one = required(parseProbeOptions({"--case", id}));
    EXPECT_EQ(one.caseId, id);
    EXPECT_EQ(one.picturesFolder(), id);
    EXPECT_EQ(one.exportFolderPath(), id);
    const ProbeOptions told =
        required(parseProbeOptions({"--case", id, "--pictures", "p", "--export=x"}));
    EXPECT_EQ(told.picturesFolder(), "p");
    EXPECT_EQ(told.exportFolderPath(), "x");
    const ProbeOptions sweep = required(parseProbeOptions({}));
    EXPECT_EQ(sweep.picturesFolder(), "") << "a sweep writes pictures only when asked";
    EXPECT_EQ(sweep.exportFolderPath(), "");
}

TEST(ProbeOptions, RefusesWhatItCannotTakeInOneLine) {
    const struct {
        Arguments arguments;
        std::string message;
    } cases[] = {
        {{"report.html"}, "unexpected argument \"report.html\" (see --help)"},
        {{"--colour"}, "unknown option \"--colour\" (see --help)"},
        {{"--jobs"}, "--jobs: needs a value"},
        {{"--help=yes"}, "--help: takes no value"},
        {{"--jobs", "0"}, "--jobs: expected a whole number from 1 to 1024, got \"0\""},
        {{"--grid", "2x2"}, "--grid: expected a whole number from 1 to 64, got \"2x2\""},
        {{"--sizes", "15,,40"}, "--sizes: expected a comma-separated list, got \"15,,40\""},
        {{"--sizes", "2001"}, "--sizes: expected numbers above 0 and at most 2000, got \"2001\""},
        {{"--widths", "0"}, "--widths: expected numbers above 0 and at most 100, got \"0\""},
        {{"--turns", "nan"}, "--turns: expected numbers, got \"nan\""},
        {{"--sides", "10"},
         "--sides: an outline of 10 sides gets no extra vertex; from 3 to 12 these do: 6, 7, 8, "
         "9, 11, 12"},
        {{"--sides", "2"}, "--sides: expected a whole number from 3 to 1000, got \"2\""},
        {{"--joins", "square"}, "--joins: expected miter, round or bevel, got \"square\""},
        {{"--shapes", "circle"}, "--shapes: expected reference, moved or stepped, got \"circle\""},
        {{"--renderer", "vello"}, "--renderer: no renderer \"vello\" in this build (it has "},
        {{"--output="}, "--output: expected a file name"},
        {{"--export="}, "--export: expected a file name"},
        {{"--case", "7s40t2.62"}, "--case: no case \"7s40t2.62\": expected \"-w\" and the stroke"},
        {{"--sizes", "1\x1b[2J"},
         "--sizes: expected numbers above 0 and at most 2000, got "
         "\"1\\x1b[2J\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(errorMessage(parseProbeOptions(c.arguments)).substr(0, c.message.size()),
                  c.message);
    }
}

}  // namespace
}  // namespace kit::probe
