#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/ShortestDecimal.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/closing-probe/CaseExport.h"
#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/Straddle.h"
#include "tools/closing-probe/external/BatchDocuments.h"

namespace kit::probe {
namespace {

using test::readFile;
using test::required;

// Two cases whose hairs are a few units in the last place long: the 7-sided outline turned
// 2.62 straddling Cairo's grid at width 20, and the reference polygon on the grid at width 2.
struct Exported {
    Sweep sweep;
    std::vector<RendererResults> results;
};

Exported twoCases() {
    Exported e{Sweep{{steppedOutline(7, 40, 2.62f), referencePolygonMoved()},
                     {20, 2},
                     {LineJoin::miter},
                     1,
                     1,
                     {}},
               {RendererResults{}}};
    const CaseRecipe recipes[] = {required(parseCaseId("7s40t2.62-w20m-s256n0.25")),
                              required(parseCaseId("moved-w2b-g0.25_0.5"))};
    for (std::size_t i = 0; i < 2; ++i) {
        const CaseRecipe& recipe = recipes[i];
        const Frame frame = frameFor(recipe.outline, probeStyle(recipe.width, recipe.join));
        const Placement placement = required(placementOf(recipe, frame));
        CaseResult c;
        c.id = caseIdOf(recipe.outline, recipe.width, recipe.join, placement);
        c.outline = i;
        c.width = recipe.width;
        c.join = recipe.join;
        c.placement = placement;
        e.results[0].cases.push_back(c);
    }
    return e;
}

// The numbers of a path as a reader of the format finds them, in order: the text between
// `from` and `to`, each run of digits, sign and point a number.
std::vector<std::string> numbersIn(const std::string& text, const std::string& from,
                                   const std::string& to) {
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start);
    std::vector<std::string> numbers;
    const std::string part = text.substr(start + from.size(), end - start - from.size());
    static const std::regex number(R"([-+]?[0-9]+(\.[0-9]*)?)");
    for (std::sregex_iterator m(part.begin(), part.end(), number), none; m != none; ++m) {
        numbers.push_back(m->str());
    }
    return numbers;
}

template <class Number>
Number parsed(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

std::vector<float> coordinatesOf(const NSBezierPath& path) {
    std::vector<float> coordinates;
    for (const NSBezierPathElement& e : path.elements()) {
        if (e.kind == NSBezierPathElement::Kind::closePath) continue;
        coordinates.push_back(e.point.x);
        coordinates.push_back(e.point.y);
    }
    return coordinates;
}

TEST(ExactDecimal, WritesEveryFloatsValueInFullWithoutAnExponentOrTrailingZeros) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0f, "-0"},
        {1, "1"},
        {100, "100"},
        {16777216, "16777216"},
        {3e9f, "3000000000"},
        {0x1.fffffep30f, "2147483520"},
        {-69.25f, "-69.25"},
        {0.1f, "0.100000001490116119384765625"},
        {0x1p-16f, "0.0000152587890625"},
        {0x1.fffffep127f, "340282346638528859811704183484516925440"},
    };
    for (const auto& c : cases) EXPECT_EQ(exactDecimal(c.value), c.text);
    // Down to the least subnormal, every float reads back to its bits in both precisions.
    for (float value = 0x1p-149f; value < 1e30f; value *= 7.3f) {
        const std::string text = exactDecimal(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_TRUE(text.find('.') == std::string::npos || text.back() != '0') << text;
        EXPECT_EQ(parsed<float>(text), value) << text;
        EXPECT_EQ(parsed<double>(text), double{value}) << text;
    }
}

TEST(CaseExport, EveryCoordinateReadsBackToTheProbesBitsInSingleAndDoublePrecision) {
    const Exported e = twoCases();
    const test::ScratchDirectory scratch;
    ASSERT_TRUE(exportCases(scratch.path().string(), e.sweep, e.results));
    bool shortestWouldDiffer = false;
    for (const CaseResult& c : e.results[0].cases) {
        const PlacedOutline placed = place(e.sweep.outlines[c.outline], c.placement);
        for (const auto& [outline, path] :
             {std::pair{"with-hair", &placed.hair}, std::pair{"clean", &placed.clean}}) {
            const std::string stem = c.id + "-" + outline;
            // Where each format keeps the path: after the stroke's state, up to the stroke.
            const struct {
                std::string file, from, to;
            } formats[] = {{stem + ".svg", "d=\"", "\""},
                           {stem + ".pdf", " M\n", "S\n"},
                           {stem + ".ps", "setmiterlimit\n", "stroke"}};
            const std::vector<float> expected = coordinatesOf(*path);
            for (const auto& f : formats) {
                SCOPED_TRACE(f.file);
                const std::vector<std::string> numbers =
                    numbersIn(readFile(scratch / f.file), f.from, f.to);
                ASSERT_EQ(numbers.size(), expected.size());
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    EXPECT_EQ(parsed<float>(numbers[i]), expected[i]) << numbers[i];
                    EXPECT_EQ(parsed<double>(numbers[i]), double{expected[i]}) << numbers[i];
                    shortestWouldDiffer =
                        shortestWouldDiffer ||
                        parsed<double>(shortestDecimal(expected[i])) != double{expected[i]};
                }
            }
        }
    }
    EXPECT_TRUE(shortestWouldDiffer)
        << "the cases hold a coordinate whose shortest decimal reads as another double";
}

TEST(CaseExport, EachFileWritesTheCanvasTheStrokeAndTheFlipAsAMatrix) {
    const Exported e = twoCases();
    const test::ScratchDirectory scratch;
    ASSERT_TRUE(exportCases(scratch.path().string(), e.sweep, e.results));
    const CaseResult& c = e.results[0].cases[1];
    const Frame frame = frameFor(e.sweep.outlines[1], probeStyle(2, LineJoin::bevel));
    const std::string w = std::to_string(frame.width), h = std::to_string(frame.height);
    const std::string svg = readFile(scratch / (c.id + "-clean.svg"));
    for (const std::string& part :
         {"width=\"" + w + "\" height=\"" + h + "\"", "matrix(1 0 0 -1 0 " + h + ")",
          std::string("stroke-width=\"2\""), std::string("stroke-linejoin=\"bevel\""),
          std::string("stroke-miterlimit=\"10\""), std::string("stroke-linecap=\"butt\"")}) {
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    const std::string pdf = readFile(scratch / (c.id + "-clean.pdf"));
    for (const std::string& part : {"/MediaBox [0 0 " + w + " " + h + "]",
                                    "1 0 0 -1 0 " + h + " cm", std::string("2 w 2 j 0 J 10 M")}) {
        EXPECT_NE(pdf.find(part), std::string::npos) << part;
    }
    const std::string ps = readFile(scratch / (c.id + "-clean.ps"));
    for (const std::string& part :
         {"/PageSize [" + w + " " + h + "]", "[1 0 0 -1 0 " + h + "] concat",
          std::string("2 setlinewidth 2 setlinejoin 0 setlinecap 10 setmiterlimit")}) {
        EXPECT_NE(ps.find(part), std::string::npos) << part;
    }
}

TEST(CaseExport, TheDocumentsOfAllCasesHoldEveryOutlineOnceInOrder) {
    Exported e = twoCases();
    // A second renderer that drew the same cases adds no pages.
    e.results.push_back(e.results[0]);
    const test::ScratchDirectory scratch;
    ASSERT_TRUE(exportCases(scratch.path().string(), e.sweep, e.results));
    const std::string pdf = readFile(scratch / allCasesPdf);
    EXPECT_NE(pdf.find("/Count 4 >>"), std::string::npos);
    const std::string ps = readFile(scratch / allCasesPostScript);
    EXPECT_NE(ps.find("%%Pages: 4\n"), std::string::npos);
    EXPECT_NE(ps.find("%%Page: 4 4\n"), std::string::npos);
    const std::string& first = e.results[0].cases[0].id;
    const std::string& second = e.results[0].cases[1].id;
    EXPECT_EQ(readFile(scratch / allCasesPages),
              "page,case_id,outline\n1," + first + ",with-hair\n2," + first + ",clean\n3," +
                  second + ",with-hair\n4," + second + ",clean\n");
    for (const CaseResult& c : e.results[0].cases) {
        for (const std::string& file : exportedFilesOf(c.id)) {
            EXPECT_TRUE(std::filesystem::exists(scratch / file)) << file;
        }
    }
}

TEST(CaseExport, AFolderThatCannotBeMadeFailsNamingIt) {
    const Exported e = twoCases();
    const test::ScratchDirectory scratch;
    std::ofstream(scratch / "file") << "";
    const std::string folder = (scratch / "file" / "cases").string();
    EXPECT_EQ(test::errorMessage(exportCases(folder, e.sweep, e.results)),
              "\"" + folder + "\": cannot make the folder");
}

}  // namespace
}  // namespace kit::probe
