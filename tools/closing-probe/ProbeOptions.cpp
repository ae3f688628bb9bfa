/*
 * Turns the command line into a ProbeOptions. parseProbeOptions builds a table of option names and
 * handlers and passes it to readCommandLine; the handlers check their text and write into the
 * options, throwing a usage error for a bad value. Options that aren't given keep the defaults set
 * in the struct and in defaultSweepChoice. The path methods at the end work out file and folder
 * names that were left unset.
 */
#include "tools/closing-probe/ProbeOptions.h"

#include <cmath>
#include <filesystem>

#include "drawing/RendererFactory.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/OptionValues.h"
#include "platform/foundation/TerminalQuote.h"
#include "platform/foundation/UsageError.h"
#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/ProbeRenderer.h"

namespace kit::probe {

namespace {

// Upper limits for --grid, --straddles, --panels and --jobs. The grid is squared, so 64 already
// means 4096 offsets per case.
constexpr int finestGrid = 64, mostStraddles = 64, mostPanels = 100, mostJobs = 1024;

[[noreturn]] void bad(const std::string& message) {
    throw UsageError(message);
}

// Numbers above 0 and at most `most`, or any finite numbers when `most` is 0.
std::vector<float> numbersOption(const std::string& option, const std::string& value, float most) {
    std::vector<float> numbers;
    for (const std::string& item : listValue(option, value)) {
        const auto number = numberIn<float>(item);
        // The finite test comes first because infinity and NaN can be parsed as floats. With
        // `most` 0, as for --turns, 0 and -1.5 pass; with `most` 100, 100 passes while 0 and 100.5
        // are refused.
        if (!number || !std::isfinite(*number) || (most > 0 && !(*number > 0 && *number <= most))) {
            badOptionValue(
                option,
                most > 0 ? "numbers above 0 and at most " + std::to_string(static_cast<int>(most))
                         : std::string("numbers"),
                item);
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::string listOf(const std::vector<std::int32_t>& sides) {
    std::string text;
    for (const std::int32_t n : sides) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::vector<std::int32_t> sidesOption(const std::string& option, const std::string& value) {
    std::vector<std::int32_t> sides;
    for (const std::string& item : listValue(option, value)) {
        // The range is checked before hasExtraVertex, so that test sees just numbers from
        // fewestSides to mostSides.
        const int n = wholeNumberValue(option, item, fewestSides, mostSides);
        // Without an extra vertex the outline and its clean twin would be the same, and there
        // would be nothing to compare. The message lists the side counts from 3 to 12 that work,
        // to help choose another.
        if (!hasExtraVertex(n)) {
            bad(option + ": an outline of " + item +
                " sides gets no extra vertex; from 3 to 12 these do: " +
                listOf(sidesWithExtraVertex(3, 12)));
        }
        sides.push_back(n);
    }
    return sides;
}

std::vector<LineJoin> joinsOption(const std::string& option, const std::string& value) {
    std::vector<LineJoin> joins;
    for (const std::string& item : listValue(option, value)) {
        bool known = false;
        // Names are compared with nameOf's own, so the option accepts exactly what nameOf gives
        // for a join. Repeated items aren't merged: "miter,miter" yields two entries.
        for (const LineJoin join : {LineJoin::miter, LineJoin::round, LineJoin::bevel}) {
            if (item == nameOf(join)) {
                joins.push_back(join);
                known = true;
            }
        }
        if (!known) badOptionValue(option, "miter, round or bevel", item);
    }
    return joins;
}

ExactChoice exactOption(const std::string& option, const std::string& value) {
    // The first entry spells out std::pair to fix the list's element type, a const char* with an
    // ExactChoice; the braces of the other two are then read as that type.
    for (const auto& [name, choice] : {std::pair{"none", ExactChoice::none},
                                       {"shown", ExactChoice::shown},
                                       {"all", ExactChoice::all}}) {
        if (value == name) return choice;
    }
    // No return follows, so this relies on badOptionValue not coming back.
    badOptionValue(option, "none, shown or all", value);
}

void shapesOption(SweepChoice& sweep, const std::string& option, const std::string& value) {
    // All three shapes are on or off by the list alone: clearing them first makes "stepped" mean
    // the stepped outlines without the other two, whatever the defaults were.
    sweep.referenceInPlace = sweep.referenceMoved = sweep.stepped = false;
    for (const std::string& item : listValue(option, value)) {
        if (item == "reference") {
            sweep.referenceInPlace = true;
        } else if (item == "moved") {
            sweep.referenceMoved = true;
        } else if (item == "stepped") {
            sweep.stepped = true;
        } else {
            badOptionValue(option, "reference, moved or stepped", item);
        }
    }
}

std::vector<std::string> renderersOption(const std::string& option, const std::string& value) {
    std::vector<std::string> renderers = listValue(option, value);
    for (const std::string& name : renderers) {
        // The lookup goes through the probe's own table, so renderers from outside the kit are
        // accepted as well as the factory's. Just the message of the factory's error is used, with
        // the typed name quoted for the terminal.
        if (findProbeRenderer(name)) continue;
        bad(option + ": " +
            RendererFactory::unknownName(quoteForTerminal(name), probeRendererNames()).message);
    }
    return renderers;
}

// The handler of an option whose value `read` turns into what `target` holds.
template <class Target, class Read>
auto into(Target& target, Read read) {
    // The target is captured by reference and must outlive the handler, while `read` is copied
    // into it. If `read` throws, the assignment doesn't happen and the target keeps its former
    // value.
    return [&target, read](const std::string& option, const std::string& value) {
        target = read(option, value);
    };
}

// The handler of a whole number from `least` to `most`.
auto countInto(int& target, int least, int most) {
    return [&target, least, most](const std::string& option, const std::string& value) {
        target = wholeNumberValue(option, value, least, most);
    };
}

// The handler of a list of numbers (numbersOption).
auto numbersInto(std::vector<float>& target, float most) {
    return [&target, most](const std::string& option, const std::string& value) {
        target = numbersOption(option, value, most);
    };
}

}  // namespace

Result<ProbeOptions> parseProbeOptions(const std::vector<std::string>& arguments) {
    ProbeOptions options;
    // The handlers below hold references into `options`, so it must stay in place until
    // readCommandLine has returned.
    SweepChoice& sweep = options.sweep;
    const auto setFlag = [](bool& flag) {
        // Capturing `flag` by reference binds to the member it refers to, not to the parameter, so
        // the handler still works after setFlag returns. Flags take no value, and both arguments
        // are ignored.
        return [&flag](const std::string&, const std::string&) { flag = true; };
    };
    // Each entry holds the option's name, whether it takes a value, and its handler.
    const CommandLineSyntax syntax{
        {
            {"renderer", true, into(options.renderers, renderersOption)},
            {"output", true, into(options.output, fileValue)},
            {"csv", true, into(options.csv, fileValue)},
            {"pictures", true, into(options.pictures, fileValue)},
            {"export", true, into(options.exportFolder, fileValue)},
            {"exact-pictures", true, into(options.exactPictures, fileValue)},
            {"exact", true, into(options.exact, exactOption)},
            {"case", true,
             [&options](const std::string& option, const std::string& value) {
                 // The id is parsed here to reject a malformed one early. The parsed recipe is
                 // dropped and the text kept, because that text also names the default folders.
                 if (auto recipe = parseCaseId(value); !recipe) {
                     bad(option + ": " + recipe.error().message);
                 }
                 options.caseId = value;
             }},
            {"shapes", true,
             [&sweep](const std::string& option, const std::string& value) {
                 shapesOption(sweep, option, value);
             }},
            {"sides", true, into(sweep.sides, sidesOption)},
            {"sizes", true, numbersInto(sweep.sizes, largestSize)},
            {"turns", true, numbersInto(sweep.turns, 0)},
            {"widths", true, numbersInto(sweep.widths, widestLine)},
            {"joins", true, into(sweep.joins, joinsOption)},
            {"grid", true, countInto(sweep.grid, 1, finestGrid)},
            {"straddles", true, countInto(sweep.straddles, 0, mostStraddles)},
            {"panels", true, countInto(options.panels, 0, mostPanels)},
            {"jobs", true, countInto(options.jobs, 1, mostJobs)},
            {"help", false, setFlag(options.help)},
            {"h", false, setFlag(options.help)},
            {"version", false, setFlag(options.version)},
        },
        {},
        {},
    };
    if (const Result<void> read = readCommandLine(arguments, syntax); !read) return read.error();
    return options;
}

SweepChoice ProbeOptions::defaultSweepChoice() {
    // The usage text repeats these values by hand, so a change here needs the same change there. A
    // grid of 4 gives 16 offsets per case.
    SweepChoice choice;
    choice.sides = sidesWithExtraVertex(fewestSides, 12);
    choice.sizes = {15, 40, 100, 300};
    choice.turns = {0, 0.4f, 2.62f, 4.5f};
    choice.widths = {1, 2, 5, 10, 20};
    choice.joins = {LineJoin::miter};
    choice.grid = 4;
    choice.straddles = 4;
    return choice;
}

std::string ProbeOptions::picturesFolder() const {
    // In a sweep caseId is empty too, so the result is empty and no pictures are asked for. With
    // --case and neither folder given, pictures and exported files share one folder.
    return pictures.empty() ? caseId : pictures;
}

std::string ProbeOptions::exportFolderPath() const {
    return exportFolder.empty() ? caseId : exportFolder;
}

std::string ProbeOptions::csvPath() const {
    if (!csv.empty()) return csv;
    // Just the last extension is replaced and the folder is kept: "out/run.v2.html" gives
    // "out/run.v2.csv", and "out/run" gives "out/run.csv".
    return std::filesystem::path(output).replace_extension(".csv").string();
}

std::string probeUsage() {
    // A raw string, so line breaks and columns are printed as they stand here. Limits and defaults
    // in it are plain text that doesn't follow the constants.
    return R"(Usage: closing-probe [OPTION]...
Strokes closed outlines whose last vertex lies a hair before the first, each beside its
clean twin without that vertex, with every renderer, and reports what the hair changes.

  --renderer LIST   renderers to probe (default: every one of this build that works here)
  --output FILE     the HTML report (default closing-probe.html)
  --csv FILE        the raw results (default: the report's name ending in .csv)
  --pictures DIR    also write the panels' pictures into DIR as PNG files
  --export DIR      write every case's two outlines into DIR as SVG, PDF and PostScript,
                    and all of them into DIR/cases.pdf and DIR/cases.ps
  --exact-pictures DIR
                    write every case's exact pictures, both outlines stroked by the rules
                    in exact arithmetic, into DIR as Portable Float Maps (.pfm)
  --exact WHICH     the cases measured against their exact pictures: shown (the default:
                    the reference polygon in place and the panels' cases), all, or none
  --case ID         draw the one case of that id again (as the CSV and the panels name it)
                    with each renderer, print its figures, and write its pictures and
                    files into the folder ID unless --pictures and --export name others
  --shapes LIST     reference (in place), moved (the reference polygon moved over the
                    grid) and stepped (the saver's outlines); default all three
  --sides LIST      the stepped outlines' sides (default: those of 3 to 12 with the hair)
  --sizes LIST      the stepped outlines' widths and heights in pixels (default 15,40,100,300)
  --turns LIST      the stepped outlines' turns in radians (default 0,0.4,2.62,4.5)
  --widths LIST     line widths in pixels (default 1,2,5,10,20)
  --joins LIST      miter, round, bevel (default miter)
  --grid N          N x N sub-pixel offsets per case (default 4)
  --straddles N     placements per case with the hair across the renderer's rounding
                    (default 4)
  --panels N        worst cases pictured per renderer (default 4)
  --jobs N          threads (default: one per core this process may run on)
  --help            this text
  --version         the version

LIST is comma-separated. Exit status: 0 when the report is written, 1 when a renderer
fails or a file cannot be written, 2 for bad arguments.
)";
}

}  // namespace kit::probe
