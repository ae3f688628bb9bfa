#include "tools/closing-probe/ProbeOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "platform/foundation/OptionArgument.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/ProbeRenderer.h"

namespace kit::probe {

namespace {

constexpr int finestGrid = 64, mostStraddles = 64, mostPanels = 100, mostJobs = 1024;

// What ends parsing: the line to show.
struct BadUsage {
    std::string message;
};

[[noreturn]] void bad(std::string message) {
    throw BadUsage{std::move(message)};
}

std::vector<std::string> itemsOf(const std::string& option, const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        items.push_back(value.substr(start, comma - start));
        if (items.back().empty())
            bad(option + ": expected a comma-separated list, got " + quoteForTerminal(value));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

template <class Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

int countOption(const std::string& option, const std::string& value, int least, int most) {
    const auto count = numberOf<int>(value);
    if (!count || *count < least || *count > most) {
        bad(option + ": expected a whole number from " + std::to_string(least) + " to " +
            std::to_string(most) + ", got " + quoteForTerminal(value));
    }
    return *count;
}

// Numbers above 0 and at most `most`, or any finite numbers when `most` is 0.
std::vector<float> numbersOption(const std::string& option, const std::string& value, float most) {
    std::vector<float> numbers;
    for (const std::string& item : itemsOf(option, value)) {
        const auto number = numberOf<float>(item);
        if (!number || !std::isfinite(*number) || (most > 0 && !(*number > 0 && *number <= most))) {
            bad(option + ": expected " +
                (most > 0 ? "numbers above 0 and at most " + std::to_string(static_cast<int>(most))
                          : std::string("numbers")) +
                ", got " + quoteForTerminal(item));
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
    for (const std::string& item : itemsOf(option, value)) {
        const int n = countOption(option, item, fewestSides, mostSides);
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
    for (const std::string& item : itemsOf(option, value)) {
        bool known = false;
        for (const LineJoin join : {LineJoin::miter, LineJoin::round, LineJoin::bevel}) {
            if (item == nameOf(join)) {
                joins.push_back(join);
                known = true;
            }
        }
        if (!known) bad(option + ": expected miter, round or bevel, got " + quoteForTerminal(item));
    }
    return joins;
}

void shapesOption(SweepChoice& sweep, const std::string& option, const std::string& value) {
    sweep.referenceInPlace = sweep.referenceMoved = sweep.stepped = false;
    for (const std::string& item : itemsOf(option, value)) {
        if (item == "reference") {
            sweep.referenceInPlace = true;
        } else if (item == "moved") {
            sweep.referenceMoved = true;
        } else if (item == "stepped") {
            sweep.stepped = true;
        } else {
            bad(option + ": expected reference, moved or stepped, got " + quoteForTerminal(item));
        }
    }
}

std::vector<std::string> renderersOption(const std::string& option, const std::string& value) {
    std::vector<std::string> renderers = itemsOf(option, value);
    for (const std::string& name : renderers) {
        if (findProbeRenderer(name)) continue;
        std::string known;
        for (const std::string& n : probeRendererNames()) known += (known.empty() ? "" : ", ") + n;
        bad(option + ": no renderer " + quoteForTerminal(name) + " in this build (it has " + known +
            ")");
    }
    return renderers;
}

std::string fileOption(const std::string& option, const std::string& value) {
    if (value.empty()) bad(option + ": expected a file name");
    return value;
}

using Handler = void (*)(ProbeOptions&, const std::string& option, const std::string& value);

const std::map<std::string, Handler>& valuedOptions() {
    static const std::map<std::string, Handler> options = {
        {"renderer", [](ProbeOptions& o, const std::string& n,
                        const std::string& v) { o.renderers = renderersOption(n, v); }},
        {"output", [](ProbeOptions& o, const std::string& n,
                      const std::string& v) { o.output = fileOption(n, v); }},
        {"csv", [](ProbeOptions& o, const std::string& n,
                   const std::string& v) { o.csv = fileOption(n, v); }},
        {"pictures", [](ProbeOptions& o, const std::string& n,
                        const std::string& v) { o.pictures = fileOption(n, v); }},
        {"export", [](ProbeOptions& o, const std::string& n,
                      const std::string& v) { o.exportFolder = fileOption(n, v); }},
        {"case",
         [](ProbeOptions& o, const std::string& n, const std::string& v) {
             if (auto spec = parseCaseId(v); !spec) bad(n + ": " + spec.error().message);
             o.caseId = v;
         }},
        {"shapes", [](ProbeOptions& o, const std::string& n,
                      const std::string& v) { shapesOption(o.sweep, n, v); }},
        {"sides", [](ProbeOptions& o, const std::string& n,
                     const std::string& v) { o.sweep.sides = sidesOption(n, v); }},
        {"sizes", [](ProbeOptions& o, const std::string& n,
                     const std::string& v) { o.sweep.sizes = numbersOption(n, v, largestSize); }},
        {"turns", [](ProbeOptions& o, const std::string& n,
                     const std::string& v) { o.sweep.turns = numbersOption(n, v, 0); }},
        {"widths", [](ProbeOptions& o, const std::string& n,
                      const std::string& v) { o.sweep.widths = numbersOption(n, v, widestLine); }},
        {"joins", [](ProbeOptions& o, const std::string& n,
                     const std::string& v) { o.sweep.joins = joinsOption(n, v); }},
        {"grid", [](ProbeOptions& o, const std::string& n,
                    const std::string& v) { o.sweep.grid = countOption(n, v, 1, finestGrid); }},
        {"straddles",
         [](ProbeOptions& o, const std::string& n, const std::string& v) {
             o.sweep.straddles = countOption(n, v, 0, mostStraddles);
         }},
        {"panels", [](ProbeOptions& o, const std::string& n,
                      const std::string& v) { o.panels = countOption(n, v, 0, mostPanels); }},
        {"jobs", [](ProbeOptions& o, const std::string& n,
                    const std::string& v) { o.jobs = countOption(n, v, 1, mostJobs); }},
    };
    return options;
}

ProbeOptions parse(const std::vector<std::string>& arguments) {
    ProbeOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::optional<OptionArgument> parsed = optionArgument(arguments[i]);
        if (!parsed) bad("unexpected argument " + quoteForTerminal(arguments[i]) + " (see --help)");
        const std::string& name = parsed->name;
        std::optional<std::string> value = parsed->value;
        const std::string option = "--" + name;
        if (name == "help" || name == "h") {
            if (value) bad(option + " takes no value");
            options.help = true;
            continue;
        }
        const auto handler = valuedOptions().find(name);
        if (handler == valuedOptions().end())
            bad("unknown option " + quoteForTerminal(option) + " (see --help)");
        if (!value) {
            if (i + 1 == arguments.size()) bad(option + " needs a value");
            value = arguments[++i];
        }
        handler->second(options, option, *value);
    }
    return options;
}

}  // namespace

SweepChoice ProbeOptions::defaultSweepChoice() {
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
    return pictures.empty() ? caseId : pictures;
}

std::string ProbeOptions::exportFolderPath() const {
    return exportFolder.empty() ? caseId : exportFolder;
}

std::string ProbeOptions::csvPath() const {
    if (!csv.empty()) return csv;
    return std::filesystem::path(output).replace_extension(".csv").string();
}

Result<ProbeOptions> parseProbeOptions(const std::vector<std::string>& arguments) {
    try {
        return parse(arguments);
    } catch (const BadUsage& usage) {
        return Error{usage.message};
    }
}

std::string probeUsage() {
    return R"(Usage: closing-probe [OPTION]...
Strokes closed outlines whose last vertex lies a hair before the first, each beside its
clean twin without that vertex, with every renderer, and reports what the hair changes.

  --renderer LIST   renderers to probe (default: every one of this build that works here)
  --output FILE     the HTML report (default closing-probe.html)
  --csv FILE        the raw results (default: the report's name ending in .csv)
  --pictures DIR    also write the panels' pictures into DIR as PNG files
  --export DIR      write every case's two outlines into DIR as SVG, PDF and PostScript,
                    and all of them into DIR/cases.pdf and DIR/cases.ps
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

LIST is comma-separated. Exit status: 0 when the report is written, 1 when a renderer
fails or a file cannot be written, 2 for bad arguments.
)";
}

}  // namespace kit::probe
