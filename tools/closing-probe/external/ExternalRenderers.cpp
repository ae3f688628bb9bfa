#include "tools/closing-probe/external/ExternalRenderers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/closing-probe/external/BatchDocuments.h"
#include "tools/closing-probe/external/ChildProcess.h"
#include "tools/closing-probe/external/PnmImages.h"
#include "tools/closing-probe/external/ScratchDirectory.h"
#include "tools/closing-probe/external/ScriptFolders.h"
#include "tools/closing-probe/external/TiffDecoding.h"

namespace kit::probe {

namespace {

namespace fs = std::filesystem;

// Debian's own Node runs the script, whatever other Node is on PATH: the packages are pinned
// for that one.
constexpr const char* debianNode = "/usr/bin/node";

// The pixels of a batch whose pictures come as a stream, each handed over as it arrives, so
// that none is held but the one being read: the batches' starts of the programs (Java's and
// Node's take a few tenths of a second each) against spreading a renderer over the threads.
constexpr double streamedBatchPixels = 256e6;

Error missing(const std::string& what, const std::string& install) {
    return Error{what + " is not installed (" + install + ")"};
}

// A program's run, failed unless the program succeeded.
Result<ProcessOutput> succeeded(const std::vector<std::string>& argv,
                                Result<ProcessOutput> output) {
    if (output && !output->succeeded()) {
        return Error{fs::path(argv[0]).filename().string() + " failed: " + output->failure()};
    }
    return output;
}

Result<ProcessOutput> ran(const std::vector<std::string>& argv, std::string_view input = {}) {
    return succeeded(argv, runProcess(argv, input));
}

// The first line a program writes of its version, on either stream.
Result<std::string> versionLine(const std::vector<std::string>& argv) {
    Result<ProcessOutput> output = runProcess(argv);
    if (!output) return output.error();
    const std::string text = output->out.empty() ? output->err : output->out;
    return text.substr(0, text.find('\n'));
}

Error wrongCount(std::size_t drawn, std::size_t cases) {
    return Error{"drew " + std::to_string(drawn) + " pictures of " + std::to_string(cases)};
}

// The pictures of a program that writes them as a stream of PNM images, each handed over as
// soon as it has come: a batch's pictures are never all held, so a batch's size is bounded
// by what the program is given, not by what it draws.
Result<void> pnmFrom(std::span<const StrokeCase> cases, const PictureSink& sink,
                     const std::vector<std::string>& argv, std::string_view input = {}) {
    PnmStream stream(sink);
    const OutputReader reader = [&stream](std::string_view piece) { return stream.take(piece); };
    if (Result<ProcessOutput> output = succeeded(argv, runProcess(argv, input, reader)); !output) {
        return output.error();
    }
    Result<std::size_t> count = stream.end();
    if (!count) return count.error();
    if (*count != cases.size()) return wrongCount(*count, cases.size());
    return {};
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file.flush());
}

Result<std::string> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    if (!file.good() && !file.eof()) return Error{path.string() + ": cannot read"};
    return bytes;
}

// The TIFF files a program wrote into `directory`, in the order of their names.
Result<void> tiffFilesIn(const fs::path& directory, std::span<const StrokeCase> cases,
                         const PictureSink& sink) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".tif") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.size() != cases.size()) return wrongCount(files.size(), cases.size());
    for (const fs::path& file : files) {
        Result<std::string> bytes = readFile(file);
        if (!bytes) return bytes.error();
        Result<PixelImage> image = decodeTiff(*bytes);
        if (!image) return Error{file.filename().string() + ": " + image.error().message};
        if (auto taken = sink(std::move(image).value()); !taken) return taken;
    }
    return {};
}

// The pictures of PDF pages stood the right way up. A PDF page's y runs up, as the probe's
// does, so its flip matrix turns the picture over (docs/closing-probe.md); turning it back
// is exact, a row for a row, and the corner is then where the probe reckons it.
PictureSink turnedOver(const PictureSink& sink) {
    return [&sink](PixelImage picture) -> Result<void> {
        for (int top = 0, bottom = picture.height() - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(picture.row(top), picture.row(top) + picture.width(),
                             picture.row(bottom));
        }
        return sink(std::move(picture));
    };
}

// A batch's document in a file of its own, for programs that read no standard input, or read
// it slowly.
struct BatchFile {
    ScratchDirectory directory;
    fs::path path;
};

Result<BatchFile> batchFileOf(const std::string& name, const std::string& document) {
    Result<ScratchDirectory> directory = ScratchDirectory::make();
    if (!directory) return directory.error();
    fs::path path = directory->path() / name;
    if (!writeFile(path, document)) return Error{path.string() + ": cannot write"};
    return BatchFile{std::move(directory).value(), path};
}

Result<BatchFile> pdfFileOf(std::span<const StrokeCase> cases) {
    return batchFileOf("cases.pdf", pdfOf(cases));
}

// A batch's SVG files, one a case, for programs that read SVG.
struct SvgFiles {
    ScratchDirectory directory;
    std::vector<std::string> paths;
};

Result<SvgFiles> svgFilesOf(std::span<const StrokeCase> cases) {
    Result<ScratchDirectory> directory = ScratchDirectory::make();
    if (!directory) return directory.error();
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const fs::path file = directory->path() / (std::to_string(i) + ".svg");
        if (!writeFile(file, svgOf(cases[i]))) return Error{file.string() + ": cannot write"};
        paths.push_back(file.string());
    }
    return SvgFiles{std::move(directory).value(), std::move(paths)};
}

// Each entry's traits: its rounding, how it was found and the sentence that says it; every
// one anti-aliases and runs outside the probe's process.
RendererTraits outside(std::optional<RoundingGrid> rounding, Provenance found,
                       std::string description) {
    return {rounding, found, std::move(description), true, false};
}

std::function<Result<std::string>()> programVersion(std::string library, std::string program,
                                                    std::string flag, std::string install) {
    return [=]() -> Result<std::string> {
        const std::string path = findProgram({program});
        if (path.empty()) return missing(library, install);
        Result<std::string> line = versionLine({path, flag});
        if (!line) return line;
        // "10.00.0", "mutool version 1.21.1", "pdftoppm version 22.12.0": the last word.
        return library + ' ' + line->substr(line->find_last_of(' ') + 1);
    };
}

// Ghostscript ---------------------------------------------------------------------------------

ProbeRenderer ghostscript() {
    const std::string install = "apt-get install ghostscript";
    return {"ghostscript",
            outside(RoundingGrid{1.0 / 256, true}, Provenance::measurement,
                    "Ghostscript rounds every point of a path to the nearest 1/256 pixel (its "
                    "24.8 fixed point) before it strokes: measured, straddles of 1/256-pixel "
                    "lines differ and those of 1 to 1/4096 pixel otherwise do not."),
            programVersion("Ghostscript", "gs", "--version", install),
            nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) -> Result<void> {
                // PostScript, Ghostscript's own language: its PDF interpreter took 3.4 times as
                // long a page, for the same pixels (the whole default sweep, compared). From a
                // file: its standard input it reads back slowly, mostly in the system.
                Result<BatchFile> postScript = batchFileOf("cases.ps", postScriptOf(cases));
                if (!postScript) return postScript.error();
                // 72 dpi: a point is a pixel; 4 bits of alpha: its anti-aliasing at its finest.
                return pnmFrom(
                    cases, turnedOver(sink),
                    {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                     "-dGraphicsAlphaBits=4", "-sOutputFile=-", postScript->path.string()});
            },
            install,
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 -dGraphicsAlphaBits=4 "
            "-sOutputFile=FILE.pgm FILE.ps (FILE.pdf gives the same pixels, more slowly)",
            streamedBatchPixels};
}

// MuPDF ---------------------------------------------------------------------------------------

ProbeRenderer mupdf() {
    const std::string install = "apt-get install mupdf-tools";
    return {"mupdf",
            outside(std::nullopt, Provenance::measurement,
                    "MuPDF strokes in single precision and fills the stroke's outline on its "
                    "anti-aliasing grid, 1/17 pixel across and 1/15 down: measured, no straddle "
                    "of a grid of 1 to 1/4096 pixel differs more than the grid's placements, so "
                    "it gets none."),
            programVersion("MuPDF", "mutool", "-v", install),
            nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) -> Result<void> {
                Result<BatchFile> pdf = pdfFileOf(cases);
                if (!pdf) return pdf.error();
                // Eight bits of anti-aliasing, MuPDF's default, said out loud.
                return pnmFrom(cases, turnedOver(sink),
                               {"mutool", "draw", "-q", "-F", "pgm", "-c", "gray", "-r", "72", "-A",
                                "8", "-o", "-", pdf->path.string()});
            },
            install,
            "mutool draw -F pgm -c gray -r 72 -A 8 -o FILE.pgm FILE.pdf",
            streamedBatchPixels};
}

// Poppler -------------------------------------------------------------------------------------

const char* const popplerInstall = "apt-get install poppler-utils";

ProbeRenderer splash() {
    return {"splash",
            outside(std::nullopt, Provenance::measurement,
                    "Poppler's Splash strokes and fills in double precision, sampling 4 x 4 "
                    "points a pixel: measured, straddles of any grid of 1 to 1/4096 pixel differ "
                    "as often as the grid's placements, so it gets none."),
            programVersion("Poppler Splash", "pdftoppm", "-v", popplerInstall),
            nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) {
                // Anti-aliasing of shapes is pdftoppm's default; said out loud all the same.
                return pnmFrom(
                    cases, turnedOver(sink),
                    {"pdftoppm", "-gray", "-r", "72", "-aa", "yes", "-aaVector", "yes", "-"},
                    pdfOf(cases));
            },
            popplerInstall,
            "pdftoppm -gray -r 72 FILE.pdf FILE",
            streamedBatchPixels};
}

ProbeRenderer popplerCairo() {
    return {"poppler-cairo",
            outside(RoundingGrid{1.0 / 256, true}, Provenance::measurement,
                    "Poppler draws through Cairo, which rounds every point to the nearest 1/256 "
                    "pixel: measured, straddles of 1/256-pixel lines differ at width 5. Lines of "
                    "1 pixel or less Poppler adjusts to the pixel grid itself, and there almost "
                    "every placement differs."),
            programVersion("Poppler Cairo", "pdftocairo", "-v", popplerInstall), nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) -> Result<void> {
                Result<BatchFile> pdf = pdfFileOf(cases);
                if (!pdf) return pdf.error();
                const fs::path pages = pdf->directory.path() / "page";
                // Uncompressed TIFF: PNG files took twice as long, compressing them.
                Result<ProcessOutput> output =
                    ran({"pdftocairo", "-tiff", "-tiffcompression", "none", "-gray", "-r", "72",
                         pdf->path.string(), pages.string()});
                if (!output) return output.error();
                return tiffFilesIn(pdf->directory.path(), cases, turnedOver(sink));
            },
            popplerInstall, "pdftocairo -png -gray -r 72 FILE.pdf FILE",
            // Its pictures are files, a batch's all at once in the temporary directory.
            64e6};
}

// Java2D through Batik ------------------------------------------------------------------------

// Batik's classes and the SVG DOM's interfaces, where Debian puts them.
const char* const batikJar = "/usr/share/java/batik-all.jar";
const char* const batikClassPath = "/usr/share/java/batik-all.jar:/usr/share/java/xml-apis-ext.jar";

// Java with its quick compiler alone, and one thread of garbage collection: a program run ends
// before the optimising compiler or more collectors would pay.
std::vector<std::string> quickJava() {
    return {"java", "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC"};
}

// BatikRender.java compiled once a run, into a folder that lasts the run, by javac's own module,
// which Java's runtime holds even without a JDK. Run from source, every program run compiled
// it anew: a second of CPU each, most of what a small batch took.
const Result<ScratchDirectory>& batikClasses() {
    static const Result<ScratchDirectory> compiled = []() -> Result<ScratchDirectory> {
        Result<ScratchDirectory> directory = ScratchDirectory::make();
        if (!directory) return directory;
        std::vector<std::string> argv = quickJava();
        argv.insert(argv.end(), {"-m", "jdk.compiler/com.sun.tools.javac.Main", "-cp",
                                 batikClassPath, "-d", directory->path().string(),
                                 (probeScriptFolder() / "BatikRender.java").string()});
        if (Result<ProcessOutput> output = ran(argv); !output) return output.error();
        return directory;
    }();
    return compiled;
}

ProbeRenderer batik() {
    const std::string install = "apt-get install libbatik-java default-jre-headless";
    return {"batik",
            outside(RoundingGrid{1, false}, Provenance::measurement,
                    "Java2D, as Batik leaves it, moves every point of a stroked path by the pixel "
                    "it lies in (its stroke normalisation): measured, straddles of whole-pixel "
                    "lines differ and those of finer grids do not."),
            [install]() -> Result<std::string> {
                const std::string java = findProgram({"java"});
                std::error_code error;
                if (java.empty() || !fs::exists(batikJar, error)) return missing("Batik", install);
                Result<std::string> batikVersion =
                    versionLine({"dpkg-query", "-W", "-f=${Version}", "libbatik-java"});
                Result<std::string> javaVersion = versionLine({java, "-version"});
                if (!batikVersion) return batikVersion;
                if (!javaVersion) return javaVersion;
                return "Batik " + *batikVersion + ", Java2D of " + *javaVersion;
            },
            nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) -> Result<void> {
                const Result<ScratchDirectory>& classes = batikClasses();
                if (!classes) return classes.error();
                Result<SvgFiles> svg = svgFilesOf(cases);
                if (!svg) return svg.error();
                std::vector<std::string> argv = quickJava();
                argv.insert(argv.end(),
                            {"-cp", std::string(batikClassPath) + ':' + classes->path().string(),
                             "BatikRender"});
                argv.insert(argv.end(), svg->paths.begin(), svg->paths.end());
                return pnmFrom(cases, sink, argv);
            },
            install,
            "rasterizer -m image/png FILE.svg (Debian's wrapper passes -scriptSecurityOff, which "
            "Java 17 needs)",
            streamedBatchPixels};
}

// The renderers from npm, through the probe's Node script ------------------------------------

// The renderer's line of `render.js MODULES versions`.
Result<std::string> npmVersion(const std::string& name) {
    const fs::path script = probeScriptFolder() / "render.js";
    const std::optional<fs::path> modules = npmModuleFolder();
    std::error_code error;
    if (access(debianNode, X_OK) != 0 || !fs::exists(script, error) || !modules) {
        return missing(name, npmInstallCommand());
    }
    Result<ProcessOutput> output =
        ran({debianNode, script.string(), modules->string(), "versions"});
    if (!output) return output.error();
    for (std::size_t start = 0; start < output->out.size();) {
        const std::size_t end = output->out.find('\n', start);
        const std::string line = output->out.substr(start, end - start);
        if (line.starts_with(name + ' ')) return line.substr(name.size() + 1);
        start = end == std::string::npos ? output->out.size() : end + 1;
    }
    return missing(name, npmInstallCommand());
}

// The pictures of the script, run with the folder of the packages it draws with (found before
// the batch, by its version, so there is one).
Result<void> nodePictures(std::span<const StrokeCase> cases, const PictureSink& sink,
                          std::vector<std::string> arguments, std::string_view input = {}) {
    const std::optional<fs::path> modules = npmModuleFolder();
    if (!modules) return Error{"the npm renderers are not installed (" + npmInstallCommand() + ")"};
    // Collections the script asks for keep the renderers' native memory down (render.js).
    arguments.insert(arguments.begin(),
                     {debianNode, "--expose-gc", (probeScriptFolder() / "render.js").string(),
                      modules->string()});
    return pnmFrom(cases, sink, arguments, input);
}

// Skia and ThorVG take the outlines through their own path calls, from the outline stream.
ProbeRenderer throughOutlines(std::string name, RendererTraits traits, std::string ownTool) {
    return {name,
            std::move(traits),
            [name] { return npmVersion(name); },
            nullptr,
            [name](std::span<const StrokeCase> cases, const PictureSink& sink) {
                return nodePictures(cases, sink, {name}, outlineStreamOf(cases));
            },
            npmInstallCommand(),
            std::move(ownTool),
            streamedBatchPixels};
}

// Skia, and resvg's tiny-skia after it, draw lines of a pixel or less as hairlines, whose
// points they truncate to 1/64 pixel; wider lines they stroke in single precision, dropping
// a segment shorter than 1/4096 pixel, which most of the probe's hairs are.
const char* const hairlineRounding =
    "draws lines of 1 pixel or less as hairlines, moving each point down to a multiple of 1/64 "
    "pixel, and strokes wider ones in single precision, dropping any segment shorter than "
    "1/4096 pixel: measured, at width 1 straddles of 1/64-pixel lines rounded down differ, and "
    "at width 5 no placement of a hair shorter than that does";

ProbeRenderer skia() {
    return throughOutlines(
        "skia",
        outside(RoundingGrid{1.0 / 64, false}, Provenance::measurement,
                std::string("Skia, drawn on @napi-rs/canvas as Chromium's canvas draws, ") +
                    hairlineRounding),
        "open FILE.svg in Chromium; or stroke the outline on a canvas of @napi-rs/canvas");
}

ProbeRenderer thorvg() {
    return throughOutlines(
        "thorvg",
        outside(RoundingGrid{1.0 / 64, false}, Provenance::measurement,
                "ThorVG's software engine moves every point down to a multiple of 1/64 pixel "
                "(26.6 fixed point, truncated) before it strokes: measured, straddles of "
                "1/64-pixel lines rounded down differ and no finer ones do."),
        "tvg-svg2png FILE.svg (ThorVG's own tool); or load FILE.svg into a Picture of "
        "@thorvg/webcanvas");
}

ProbeRenderer resvg() {
    return {"resvg",
            outside(RoundingGrid{1.0 / 64, false}, Provenance::measurement,
                    std::string("resvg's tiny-skia, a port of Skia, ") + hairlineRounding),
            [] { return npmVersion("resvg"); },
            nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) -> Result<void> {
                Result<SvgFiles> svg = svgFilesOf(cases);
                if (!svg) return svg.error();
                std::vector<std::string> arguments{"resvg"};
                arguments.insert(arguments.end(), svg->paths.begin(), svg->paths.end());
                return nodePictures(cases, sink, arguments);
            },
            npmInstallCommand(),
            "resvg FILE.svg FILE.png (resvg's own tool, from its crate)",
            streamedBatchPixels};
}

ProbeRenderer pdfium() {
    return {"pdfium",
            outside(RoundingGrid{1.0 / 256, true}, Provenance::source,
                    "PDFium strokes in single precision and rounds the stroke's outline to the "
                    "nearest 1/256 pixel when its AGG rasteriser fills it, so it sees every hair: "
                    "measured, every placement differs, across any grid or none."),
            [] { return npmVersion("pdfium"); },
            nullptr,
            [](std::span<const StrokeCase> cases, const PictureSink& sink) -> Result<void> {
                Result<BatchFile> pdf = pdfFileOf(cases);
                if (!pdf) return pdf.error();
                return nodePictures(cases, turnedOver(sink), {"pdfium", pdf->path.string()});
            },
            npmInstallCommand(),
            "pdfium_test --png FILE.pdf (PDFium's own test program); or open FILE.pdf in "
            "Chromium",
            streamedBatchPixels};
}

}  // namespace

std::vector<ProbeRenderer> externalRenderers() {
    return {ghostscript(), mupdf(),  splash(), popplerCairo(), batik(),
            skia(),        pdfium(), resvg(),  thorvg()};
}

}  // namespace kit::probe
