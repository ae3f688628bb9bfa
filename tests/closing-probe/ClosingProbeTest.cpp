#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/RendererFactory.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TextLines.h"
#include "tools/closing-probe/Base64.h"

namespace kit::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Outcome {
    std::string status;
    std::string output;
    std::string error;
};

// The probe run with `arguments` and no display, to its end; `path` replaces PATH.
Outcome probe(const std::vector<std::string>& arguments,
              const std::optional<std::string>& path = std::nullopt) {
    std::vector<std::string> argv{CLOSING_PROBE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    SubprocessOptions options;
    options.environment = {{"DISPLAY", std::nullopt}};
    if (path) options.environment["PATH"] = *path;
    Subprocess program(argv, options);
    const std::string status = outcome(program, 60s);
    return {status, program.standardOutput(), program.standardError()};
}

std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines(text)) {
        std::vector<std::string>& row = rows.emplace_back();
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
    }
    return rows;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(ClosingProbe, WritesASelfContainedReportAndTheRawResultsWithCairosKnownAnswer) {
    const ScratchDirectory scratch;
    const Outcome run = probe(
        {"--renderer", "cairo", "--shapes", "moved", "--widths", "2,5", "--grid", "2",
         "--straddles", "2", "--panels", "2", "--output", (scratch / "report.html").string(),
         "--pictures", (scratch / "pictures").string(), "--export", (scratch / "cases").string()});
    ASSERT_EQ(run.status, "exit 0") << run.error;
    EXPECT_EQ(run.error, "") << "no progress bar where standard error is no terminal";
    EXPECT_EQ(run.output.substr(0, 6), "cairo ");

    // Cairo drops the hair where both its ends round to one 1/256 pixel: on the grid, the
    // two pictures are the same; made to straddle, they differ.
    const auto rows = csvRows(readFile(scratch / "report.csv"));
    ASSERT_EQ(rows.size(), 1u + 2 * (4 + 2));
    const std::vector<std::string>& header = rows[0];
    const auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), header.size()) << i;
        EXPECT_EQ(rows[i][column("renderer")], "cairo");
        EXPECT_EQ(rows[i][column("shape")], "reference moved");
        const bool straddle = rows[i][column("placement")] == "straddle";
        EXPECT_EQ(straddle, (i - 1) % 6 >= 4) << i;
        EXPECT_EQ(rows[i][column("hair_straddles")], straddle ? "1" : "0") << i;
        EXPECT_EQ(rows[i][column("differing_pixels")] != "0", straddle) << i;
        // Each case's outlines as files anyone can draw again.
        for (const char* file : {"-with-hair.svg", "-clean.pdf", "-clean.ps"}) {
            EXPECT_TRUE(fs::exists(scratch / "cases" / (rows[i][column("case_id")] + file)))
                << rows[i][column("case_id")] << file;
        }
    }
    EXPECT_TRUE(fs::exists(scratch / "cases" / "cases.pdf"));
    EXPECT_TRUE(fs::exists(scratch / "cases" / "cases.ps"));

    const std::string html = readFile(scratch / "report.html");
    EXPECT_EQ(html.substr(0, 15), "<!DOCTYPE html>");
    EXPECT_EQ(occurrences(html, "src=\"data:image/png;base64,"), 2u * (4 + 2))
        << "a panel per width, two of its pictures against the exact one";
    EXPECT_EQ(occurrences(html, "src=\"http"), 0u);
    EXPECT_EQ(occurrences(html, "<link"), 0u);
    EXPECT_EQ(occurrences(html, "<script"), 0u);

    // The same pictures as files named by their case's id, for pages that cannot hold them
    // inline; each panel names its case.
    std::vector<std::string> panels;
    for (const auto& entry : fs::directory_iterator(scratch / "pictures")) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = "-difference.png";
        if (name.ends_with(suffix)) panels.push_back(name.substr(0, name.size() - suffix.size()));
    }
    ASSERT_EQ(panels.size(), 2u);
    for (const std::string& panel : panels) {
        ASSERT_TRUE(panel.starts_with("cairo-"));
        const std::string id = panel.substr(6);
        EXPECT_NE(html.find("<code>" + id + "</code>"), std::string::npos) << id;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
            return row[column("case_id")] == id;
        })) << id;
        for (const char* part : {"with-hair", "clean", "difference", "whole"}) {
            const std::string png = readFile(scratch / "pictures" / (panel + "-" + part + ".png"));
            EXPECT_EQ(png.substr(0, 4), "\x89PNG") << panel << part;
            EXPECT_NE(html.find(probe::base64(png)), std::string::npos) << panel << part;
        }
    }
}

TEST(ClosingProbe, ACaseDrawnAgainByItsIdGivesTheSameFiguresAsInTheSweep) {
    const ScratchDirectory scratch;
    const ScopedCurrentDirectory inScratch(scratch.path());
    const Outcome sweep = probe({"--renderer", "cairo", "--shapes", "stepped", "--sides", "7",
                                 "--sizes", "40", "--turns", "2.62", "--widths", "20", "--grid",
                                 "2", "--straddles", "2", "--output", "sweep.html"});
    ASSERT_EQ(sweep.status, "exit 0") << sweep.error;
    const auto rows = csvRows(readFile(scratch / "sweep.csv"));
    const auto& header = rows[0];
    const std::size_t idColumn = static_cast<std::size_t>(
        std::find(header.begin(), header.end(), "case_id") - header.begin());
    const std::vector<std::string>& straddle = rows.back();
    const std::string id = straddle[idColumn];
    ASSERT_TRUE(id.starts_with("7s40t2.62-w20m-s256n")) << id;

    const Outcome again = probe({"--case", id, "--renderer", "cairo", "--output", "case.html"});
    ASSERT_EQ(again.status, "exit 0") << again.error;
    // Cairo alone: its name is the longest, and no padding follows it.
    EXPECT_EQ(again.output.substr(0, 6 + id.size() + 1), "cairo " + id + ":");
    const auto caseRows = csvRows(readFile(scratch / "case.csv"));
    ASSERT_EQ(caseRows.size(), 2u);
    EXPECT_EQ(caseRows[0], header);
    EXPECT_EQ(caseRows[1], straddle);
    // Its pictures and files go into a folder named after it.
    for (const std::string& file :
         {"cairo-" + id + "-with-hair.png", "cairo-" + id + "-whole.png", id + "-with-hair.pdf",
          id + "-clean.svg", std::string("cases.ps")}) {
        EXPECT_TRUE(fs::exists(scratch / id / file)) << file;
    }
}

TEST(ClosingProbe, WritesEachCasesExactPicturesOfItsFrameButForRoundJoins) {
    const ScratchDirectory scratch;
    const Outcome run =
        probe({"--renderer", "cairo", "--shapes", "reference", "--widths", "1,20", "--joins",
               "miter,round", "--output", (scratch / "report.html").string(), "--exact-pictures",
               (scratch / "exact").string()});
    ASSERT_EQ(run.status, "exit 0") << run.error;
    EXPECT_EQ(run.error,
              "closing-probe: 2 cases have no exact picture: round joins are not drawn exactly\n");
    // By default the cases are measured against their exact pictures too, round joins left
    // out, in the report's first table.
    EXPECT_NE(run.output.find("\ncairo against exact: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" of 2) faithful"), std::string::npos) << run.output;
    const std::string html = readFile(scratch / "report.html");
    EXPECT_LT(html.find("<h2>Who draws the hair right</h2>"),
              html.find("<h2>What the hair does</h2>"));
    const auto rows = csvRows(readFile(scratch / "report.csv"));
    ASSERT_EQ(rows.size(), 1u + 4);
    const auto& header = rows[0];
    const auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string& id = rows[i][column("case_id")];
        const bool round = rows[i][column("join")] == "round";
        const std::string size =
            rows[i][column("frame_width")] + " " + rows[i][column("frame_height")];
        for (const char* outline : {"-with-hair.pfm", "-clean.pfm"}) {
            const fs::path file = scratch / "exact" / (id + outline);
            ASSERT_EQ(fs::exists(file), !round) << file;
            if (round) continue;
            const std::string header = "Pf\n" + size + "\n-1.0\n";
            const std::string pfm = readFile(file);
            EXPECT_EQ(pfm.substr(0, header.size()), header) << file;
            EXPECT_EQ(pfm.size(), header.size() + 4 * std::stoul(rows[i][column("frame_width")]) *
                                                      std::stoul(rows[i][column("frame_height")]));
        }
    }
}

TEST(ClosingProbe, HelpGoesToStandardOutput) {
    const Outcome run = probe({"--help"});
    EXPECT_EQ(run.status, "exit 0");
    EXPECT_EQ(run.output.substr(0, 28), "Usage: closing-probe [OPTION");
    EXPECT_EQ(run.error, "");
}

TEST(ClosingProbe, FailsInOneLineWithStatus2ForBadArgumentsAnd1ForWhatCannotBeDone) {
    const ScratchDirectory scratch;
    struct Case {
        std::vector<std::string> arguments;
        std::string status;
        std::string error;
    };
    std::vector<Case> cases = {
        {{"--jobs", "none"},
         "exit 2",
         "closing-probe: --jobs: expected a whole number from 1 to 1024, got \"none\"\n"},
        {{"--case", "7s40t-w1m"},
         "exit 2",
         "closing-probe: --case: no case \"7s40t-w1m\": expected the turn after 't'\n"},
        {{"--shapes", "moved", "--widths", "1", "--grid", "1", "--straddles", "0", "--renderer",
          "cairo", "--output", (scratch / "missing" / "report.html").string()},
         "exit 1",
         "closing-probe: \"" + (scratch / "missing" / "report.html").string() +
             "\": cannot write\n"},
    };
    if (RendererFactory::has("x11")) {
        cases.push_back({{"--renderer", "x11"},
                         "exit 1",
                         "closing-probe: the x11 renderer needs an X display, and DISPLAY is not "
                         "set\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ScopedCurrentDirectory inScratch(scratch.path());
        const Outcome run = probe(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.error, c.error);
        EXPECT_FALSE(fs::exists(scratch / "closing-probe.html")) << "nothing written";
    }
}

TEST(ClosingProbe, ARendererThatIsNotInstalledIsListedAndFailsTheRunOnlyWhenNamed) {
    // Without PATH the programs it finds there are missing: Ghostscript among them.
    const ScratchDirectory scratch;
    const ScopedCurrentDirectory inScratch(scratch.path());
    const std::string emptyPath = (scratch / "no-programs").string();
    const std::vector<std::string> small{"--shapes", "reference", "--widths", "2", "--panels", "0"};

    const Outcome all = probe(small, emptyPath);
    ASSERT_EQ(all.status, "exit 0") << all.error;
    EXPECT_NE(all.output.find("not probed: Ghostscript is not installed (apt-get "
                              "install ghostscript)\n"),
              std::string::npos)
        << all.output;
    EXPECT_EQ(all.output.substr(0, 6), "cairo ") << "the others are probed";
    // Every summary line's figures or reason, and every line of the comparison with the exact
    // pictures, start in one column, past the longest name, probed or not.
    std::istringstream lines(all.output);
    std::set<std::size_t> columns;
    bool longestListed = false;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t name = line.find(' ');
        if (name == std::string::npos) continue;
        longestListed = longestListed || line.starts_with("poppler-cairo ");
        columns.insert(line.find_first_not_of(' ', name));
    }
    EXPECT_TRUE(longestListed) << all.output;
    EXPECT_EQ(columns, std::set<std::size_t>{std::string("poppler-cairo ").size()}) << all.output;

    std::vector<std::string> named = small;
    named.insert(named.end(), {"--renderer", "cairo,ghostscript"});
    const Outcome one = probe(named, emptyPath);
    EXPECT_EQ(one.status, "exit 1");
    EXPECT_EQ(one.error,
              "closing-probe: Ghostscript is not installed (apt-get install ghostscript)\n");
}

}  // namespace
}  // namespace kit::test
