// closing-probe: strokes the kit's nearly closed outlines with and without the hair-long
// closing segment, with every renderer, and reports what the hair changes
// (docs/closing-probe.md).
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/ProgramVersion.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/closing-probe/CaseExport.h"
#include "tools/closing-probe/CaseId.h"
#include "tools/closing-probe/CsvReport.h"
#include "tools/closing-probe/ExactPictures.h"
#include "tools/closing-probe/ExactTable.h"
#include "tools/closing-probe/HtmlReport.h"
#include "tools/closing-probe/Machine.h"
#include "tools/closing-probe/ProbeOptions.h"
#include "tools/closing-probe/ProbeRenderer.h"
#include "tools/closing-probe/ProgressBar.h"
#include "tools/closing-probe/Report.h"

namespace kit::probe {
namespace {

enum Status { written = 0, failed = 1, badUsage = 2 };

int fail(Status status, const std::string& message) {
    std::cerr << "closing-probe: " << message << '\n';
    return status;
}

// The cores this process may run on (taskset narrows them), at least one.
int usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string commandLineOf(int argc, char** argv) {
    std::string line = "closing-probe";
    for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
    return line;
}

std::string now() {
    const std::time_t t = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M %z", std::localtime(&t));
    return text;
}

// The renderers to probe: those named, each of which must work here, or every one of the
// build that does, the others noted as missing.
std::optional<std::vector<std::string>> usableRenderers(const ProbeOptions& options,
                                                        std::vector<MissingRenderer>& missing) {
    const bool named = !options.renderers.empty();
    std::vector<std::string> names;
    for (const std::string& name : named ? options.renderers : probeRendererNames()) {
        const Result<void> usable = usableHere(*findProbeRenderer(name));
        if (usable) {
            names.push_back(name);
        } else if (named) {
            fail(failed, usable.error().message);
            return std::nullopt;
        } else {
            missing.push_back({name, usable.error().message});
        }
    }
    return names;
}

// "grid  12.5 % differ,   3.1 % visibly", or "grid: none" where there was no such placement.
std::string shares(const char* kind, const Figures& f) {
    char text[96];
    if (f.placements == 0) {
        std::snprintf(text, sizeof text, "%s: none", kind);
    } else {
        std::snprintf(text, sizeof text, "%s %5.1f %% differ, %5.1f %% visibly", kind,
                      100 * f.shareOf(f.differing), 100 * f.shareOf(f.visiblyDiffering));
    }
    return text;
}

// The width of the column of renderer names: the longest of those printed, probed or not.
template <typename Printed>
int nameWidth(const std::vector<Printed>& printed, std::string Printed::*name,
              const std::vector<MissingRenderer>& missing) {
    std::size_t width = 0;
    for (const Printed& p : printed) width = std::max(width, (p.*name).size());
    for (const MissingRenderer& m : missing) width = std::max(width, m.name.size());
    return static_cast<int>(width);
}

void printMissing(const std::vector<MissingRenderer>& missing, int width) {
    for (const MissingRenderer& m : missing) {
        std::printf("%-*s not probed: %s\n", width, m.name.c_str(), m.reason.c_str());
    }
}

void printOverview(const Report& report) {
    const int width = nameWidth(report.summaries, &RendererSummary::renderer, report.missing);
    for (const RendererSummary& s : report.summaries) {
        std::printf("%-*s %s;  %s;  worst %ld px, change %d\n", width, s.renderer.c_str(),
                    shares("grid", s.grid).c_str(), shares("straddling", s.straddle).c_str(),
                    s.all.worstPixels, s.all.worstChange);
    }
    printMissing(report.missing, width);
}

// Each renderer's figures of the one case drawn again.
void printCase(const Report& report) {
    const int width = nameWidth(report.results, &RendererResults::renderer, report.missing);
    for (const RendererResults& r : report.results) {
        const CaseResult& c = r.cases.front();
        const PixelDifference& d = c.difference;
        std::printf(
            "%-*s %s: %ld px differ, %ld visibly, change %d; %ld far from the corner, the "
            "farthest %.1f px from it; ink %+.2f px, %+.2f px; %s; hair's ends %s%s\n",
            width, r.renderer.c_str(), c.id.c_str(), d.differing, d.visible, d.largestChange,
            d.farFromCorner, d.farthest, d.inkAdded(), -d.inkRemoved(), nameOf(c.effect),
            c.hairStraddles ? "round apart" : "round together",
            c.hairEndOnTie ? ", one on a rounding tie" : "");
    }
    printMissing(report.missing, width);
}

int run(int argc, char** argv) {
    Result<ProbeOptions> parsed =
        parseProbeOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) return fail(badUsage, parsed.error().message);
    const ProbeOptions& options = *parsed;
    if (options.help) {
        std::cout << probeUsage();
        return written;
    }
    if (options.version) {
        std::cout << versionLine("closing-probe") << '\n';
        return written;
    }
    Report report;
    const std::optional<std::vector<std::string>> renderers =
        usableRenderers(options, report.missing);
    if (!renderers) return failed;
    const bool oneCase = !options.caseId.empty();
    Result<Sweep> chosen = oneCase ? sweepOfCase(options.caseId) : sweepOf(options.sweep);
    if (!chosen) return fail(badUsage, chosen.error().message);
    const Sweep& sweep = *chosen;
    report.commandLine = commandLineOf(argc, argv);
    report.date = now();
    report.jobs = options.jobs > 0 ? options.jobs : usableCores();
    report.machine = machineDescription(usableCores());
    if (const std::string folder = options.exportFolderPath(); !folder.empty()) {
        const std::filesystem::path from = std::filesystem::absolute(options.output).parent_path();
        report.exportFolder =
            std::filesystem::absolute(folder).lexically_relative(from).generic_string();
    }
    report.sweep = &sweep;

    const auto started = std::chrono::steady_clock::now();
    {
        ProgressBar bar(stderr, "closing-probe");
        Result<std::vector<RendererResults>> results =
            runSweep(sweep, *renderers, report.jobs,
                     [&bar](std::size_t done, std::size_t total) { bar.update(done, total); });
        if (!results) return fail(failed, results.error().message);
        report.results = std::move(results).value();
    }
    if (auto added = addSummariesAndPanels(report, options.panels, oneCase); !added) {
        return fail(failed, added.error().message);
    }
    {
        ProgressBar bar(stderr, "against exact");
        Result<std::vector<RendererExact>> measured = measureAgainstExact(
            report, options.exact, report.jobs,
            [&bar](std::size_t done, std::size_t total) { bar.update(done, total); });
        if (!measured) return fail(failed, measured.error().message);
        report.exact = std::move(measured).value();
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    for (const auto& [path, bytes] : {std::pair{options.output, htmlOf(report)},
                                      std::pair{options.csvPath(), csvOf(sweep, report.results)}}) {
        if (!replaceFileContents(path, bytes)) {
            return fail(failed, quoteForTerminal(path) + ": cannot write");
        }
    }
    if (const std::string folder = options.exportFolderPath(); !folder.empty()) {
        if (auto exported = exportCases(folder, sweep, report.results); !exported) {
            return fail(failed, exported.error().message);
        }
    }
    if (!options.exactPictures.empty()) {
        ProgressBar bar(stderr, "exact pictures");
        Result<std::vector<std::string>> leftOut = writeExactPictures(
            options.exactPictures, sweep, report.results, report.jobs,
            [&bar](std::size_t done, std::size_t total) { bar.update(done, total); });
        if (!leftOut) return fail(failed, leftOut.error().message);
        if (!leftOut->empty()) {
            std::cerr << "closing-probe: " << leftOut->size()
                      << " cases have no exact picture: round joins are not drawn exactly\n";
        }
    }
    if (const std::string folder = options.picturesFolder(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        for (const PictureFile& picture : pictureFilesOf(report)) {
            const std::string path = (std::filesystem::path(folder) / picture.name).string();
            if (error || !replaceFileContents(path, *picture.png)) {
                return fail(failed, quoteForTerminal(path) + ": cannot write");
            }
        }
    }
    if (oneCase) {
        printCase(report);
    } else {
        printOverview(report);
    }
    std::cout << exactOverview(report);
    return written;
}

}  // namespace
}  // namespace kit::probe

int main(int argc, char** argv) {
    // Past the file-size limit a write fails rather than ends the program.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return kit::probe::run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "closing-probe: " << error.what() << '\n';
        return kit::probe::failed;
    }
}
