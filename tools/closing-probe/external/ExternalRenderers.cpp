#include "tools/closing-probe/external/ExternalRenderers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/closing-probe/external/BatchDocuments.h"
#include "tools/closing-probe/external/ChildProcess.h"
#include "tools/closing-probe/external/PngDecoding.h"
#include "tools/closing-probe/external/PnmImages.h"
#include "tools/closing-probe/external/ScratchDirectory.h"

namespace kit::probe {

namespace {

namespace fs = std::filesystem;

// Where the build put the Node script, the packages `npm ci` installed for it and the Java
// program. Debian's own Node runs the script, whatever other Node is on PATH: the packages
// are pinned for that one.
constexpr const char* scriptDirectory = KIT_PROBE_SCRIPT_DIR;
constexpr const char* debianNode = "/usr/bin/node";

Error missing(const std::string& what, const std::string& install) {
    return Error{what + " is not installed (" + install + ")"};
}

Result<ProcessOutput> ran(const std::vector<std::string>& argv, std::string_view input = {}) {
    Result<ProcessOutput> output = runProcess(argv, input);
    if (output && !output->succeeded()) {
        return Error{fs::path(argv[0]).filename().string() + " failed: " + output->failure()};
    }
    return output;
}

// The first line a program writes of its version, on either stream.
Result<std::string> versionLine(const std::vector<std::string>& argv) {
    Result<ProcessOutput> output = runProcess(argv);
    if (!output) return output.error();
    const std::string text = output->out.empty() ? output->err : output->out;
    return text.substr(0, text.find('\n'));
}

Result<std::vector<PixelImage>> expect(std::size_t count, Result<std::vector<PixelImage>> images) {
    if (images && images->size() != count) {
        return Error{"drew " + std::to_string(images->size()) + " pictures of " +
                     std::to_string(count)};
    }
    return images;
}

Result<std::vector<PixelImage>> pnmFrom(std::size_t count, Result<ProcessOutput> output) {
    if (!output) return output.error();
    return expect(count, readPnmImages(output->out));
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

// The PNG files a program wrote into `directory`, in the order of their names.
Result<std::vector<PixelImage>> pngFilesIn(const fs::path& directory, std::size_t count) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<PixelImage> images;
    for (const fs::path& file : files) {
        Result<std::string> bytes = readFile(file);
        if (!bytes) return bytes.error();
        Result<PixelImage> image = decodePng(*bytes);
        if (!image) return Error{file.filename().string() + ": " + image.error().message};
        images.push_back(std::move(image).value());
    }
    return expect(count, std::move(images));
}

// A batch's PDF in a file of its own, for programs that read no standard input.
struct PdfFile {
    ScratchDirectory directory;
    fs::path path;
};

Result<PdfFile> pdfFileOf(std::span<const StrokeCase> cases) {
    Result<ScratchDirectory> directory = ScratchDirectory::make();
    if (!directory) return directory.error();
    fs::path path = directory->path() / "cases.pdf";
    if (!writeFile(path, pdfOf(cases))) return Error{path.string() + ": cannot write"};
    return PdfFile{std::move(directory).value(), path};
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

// Ghostscript ---------------------------------------------------------------------------------

const char* const ghostscriptInstall = "apt-get install ghostscript";

ExternalRenderer ghostscript() {
    return {"ghostscript", ghostscriptInstall,
            []() -> Result<std::string> {
                const std::string gs = findProgram({"gs"});
                if (gs.empty()) return missing("Ghostscript", ghostscriptInstall);
                Result<std::string> line = versionLine({gs, "--version"});
                if (!line) return line;
                return "Ghostscript " + *line;
            },
            [](std::span<const StrokeCase> cases) {
                // 72 dpi: a point is a pixel; 4 bits of alpha: its anti-aliasing at its finest.
                return pnmFrom(cases.size(), ran({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                                  "-sDEVICE=pgmraw", "-r72",
                                                  "-dGraphicsAlphaBits=4", "-sOutputFile=-", "-"},
                                                 pdfOf(cases)));
            },
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 -dGraphicsAlphaBits=4 "
            "-sOutputFile=FILE.pgm FILE.pdf"};
}

// MuPDF ---------------------------------------------------------------------------------------

const char* const mupdfInstall = "apt-get install mupdf-tools";

ExternalRenderer mupdf() {
    return {"mupdf", mupdfInstall,
            []() -> Result<std::string> {
                const std::string mutool = findProgram({"mutool"});
                if (mutool.empty()) return missing("MuPDF", mupdfInstall);
                Result<std::string> line = versionLine({mutool, "-v"});
                if (!line) return line;
                return "MuPDF " + line->substr(line->find_last_of(' ') + 1);
            },
            [](std::span<const StrokeCase> cases) -> Result<std::vector<PixelImage>> {
                Result<PdfFile> pdf = pdfFileOf(cases);
                if (!pdf) return pdf.error();
                // Eight bits of anti-aliasing, MuPDF's default, said out loud.
                return pnmFrom(cases.size(),
                               ran({"mutool", "draw", "-q", "-F", "pgm", "-c", "gray", "-r", "72",
                                    "-A", "8", "-o", "-", pdf->path.string()}));
            },
            "mutool draw -F pgm -c gray -r 72 -A 8 -o FILE.pgm FILE.pdf"};
}

// Poppler -------------------------------------------------------------------------------------

const char* const popplerInstall = "apt-get install poppler-utils";

std::function<Result<std::string>()> popplerVersion(std::string program, std::string output) {
    return [program, output]() -> Result<std::string> {
        const std::string path = findProgram({program});
        if (path.empty()) return missing(program, popplerInstall);
        Result<std::string> line = versionLine({path, "-v"});
        if (!line) return line;
        return "Poppler " + line->substr(line->find_last_of(' ') + 1) + " (" + output + ")";
    };
}

ExternalRenderer splash() {
    return {"splash", popplerInstall, popplerVersion("pdftoppm", "Splash"),
            [](std::span<const StrokeCase> cases) {
                // Anti-aliasing of shapes is pdftoppm's default; said out loud all the same.
                return pnmFrom(cases.size(), ran({"pdftoppm", "-gray", "-r", "72", "-aa", "yes",
                                                  "-aaVector", "yes", "-"},
                                                 pdfOf(cases)));
            },
            "pdftoppm -gray -r 72 FILE.pdf FILE"};
}

ExternalRenderer popplerCairo() {
    return {"poppler-cairo", popplerInstall, popplerVersion("pdftocairo", "Cairo"),
            [](std::span<const StrokeCase> cases) -> Result<std::vector<PixelImage>> {
                Result<PdfFile> pdf = pdfFileOf(cases);
                if (!pdf) return pdf.error();
                const fs::path pages = pdf->directory.path() / "page";
                Result<ProcessOutput> output = ran({"pdftocairo", "-png", "-gray", "-r", "72",
                                                    pdf->path.string(), pages.string()});
                if (!output) return output.error();
                return pngFilesIn(pdf->directory.path(), cases.size());
            },
            "pdftocairo -png -gray -r 72 FILE.pdf FILE"};
}

// Java2D through Batik ------------------------------------------------------------------------

const char* const batikInstall = "apt-get install libbatik-java default-jre-headless";

// Batik's classes and the SVG DOM's interfaces, where Debian puts them.
const char* const batikClassPath = "/usr/share/java/batik-all.jar:/usr/share/java/xml-apis-ext.jar";

ExternalRenderer batik() {
    return {"batik", batikInstall,
            []() -> Result<std::string> {
                const std::string java = findProgram({"java"});
                std::error_code error;
                if (java.empty() || !fs::exists("/usr/share/java/batik-all.jar", error)) {
                    return missing("Batik", batikInstall);
                }
                Result<std::string> batikVersion =
                    versionLine({"dpkg-query", "-W", "-f=${Version}", "libbatik-java"});
                Result<std::string> javaVersion = versionLine({java, "-version"});
                if (!batikVersion) return batikVersion;
                if (!javaVersion) return javaVersion;
                return "Batik " + *batikVersion + ", Java2D of " + *javaVersion;
            },
            [](std::span<const StrokeCase> cases) -> Result<std::vector<PixelImage>> {
                Result<SvgFiles> svg = svgFilesOf(cases);
                if (!svg) return svg.error();
                // Java's quick compiler alone: a batch ends before the optimising one pays.
                std::vector<std::string> argv{
                    "java",
                    "-XX:TieredStopAtLevel=1",
                    "-XX:+UseSerialGC",
                    "-cp",
                    batikClassPath,
                    (fs::path(scriptDirectory) / "BatikRender.java").string()};
                argv.insert(argv.end(), svg->paths.begin(), svg->paths.end());
                return pnmFrom(cases.size(), ran(argv));
            },
            "rasterizer -m image/png FILE.svg (Debian's wrapper passes -scriptSecurityOff, which "
            "Java 17 needs)"};
}

// The renderers from npm, through the probe's Node script ------------------------------------

const char* const npmInstall =
    "apt-get install nodejs npm, then npm ci in tools/closing-probe/external of the build";

// The renderer's line of `render.js versions`.
Result<std::string> npmVersion(const std::string& name) {
    const fs::path script = fs::path(scriptDirectory) / "render.js";
    std::error_code error;
    if (access(debianNode, X_OK) != 0 || !fs::exists(script, error) ||
        !fs::exists(fs::path(scriptDirectory) / "node_modules", error)) {
        return missing(name, npmInstall);
    }
    Result<ProcessOutput> output = ran({debianNode, script.string(), "versions"});
    if (!output) return output.error();
    for (std::size_t start = 0; start < output->out.size();) {
        const std::size_t end = output->out.find('\n', start);
        const std::string line = output->out.substr(start, end - start);
        if (line.starts_with(name + ' ')) return line.substr(name.size() + 1);
        start = end == std::string::npos ? output->out.size() : end + 1;
    }
    return missing(name, npmInstall);
}

Result<ProcessOutput> node(std::vector<std::string> arguments, std::string_view input = {}) {
    arguments.insert(arguments.begin(),
                     {debianNode, (fs::path(scriptDirectory) / "render.js").string()});
    return ran(arguments, input);
}

// Skia and ThorVG take the outlines through their own path calls, from the outline stream.
ExternalRenderer throughOutlines(std::string name, std::string ownCommand) {
    return {name, npmInstall, [name] { return npmVersion(name); },
            [name](std::span<const StrokeCase> cases) {
                return pnmFrom(cases.size(), node({name}, outlineStreamOf(cases)));
            },
            std::move(ownCommand)};
}

ExternalRenderer resvg() {
    return {"resvg", npmInstall, [] { return npmVersion("resvg"); },
            [](std::span<const StrokeCase> cases) -> Result<std::vector<PixelImage>> {
                Result<ScratchDirectory> directory = ScratchDirectory::make();
                if (!directory) return directory.error();
                std::vector<std::string> arguments{"resvg"};
                for (std::size_t i = 0; i < cases.size(); ++i) {
                    const fs::path file = directory->path() / (std::to_string(i) + ".svg");
                    if (!writeFile(file, svgOf(cases[i])))
                        return Error{file.string() + ": cannot write"};
                    arguments.push_back(file.string());
                }
                return pnmFrom(cases.size(), node(arguments));
            },
            "node -e \"const {Resvg}=require('@resvg/resvg-js');require('fs').writeFileSync("
            "'FILE.png',new Resvg(require('fs').readFileSync('FILE.svg')).render().asPng())\""};
}

ExternalRenderer pdfium() {
    return {"pdfium", npmInstall, [] { return npmVersion("pdfium"); },
            [](std::span<const StrokeCase> cases) -> Result<std::vector<PixelImage>> {
                Result<PdfFile> pdf = pdfFileOf(cases);
                if (!pdf) return pdf.error();
                return pnmFrom(cases.size(), node({"pdfium", pdf->path.string()}));
            },
            "pdfium_test --png FILE.pdf (PDFium's own test program), or open FILE.pdf in Chromium"};
}

std::vector<ExternalRenderer> allExternal() {
    return {ghostscript(),
            mupdf(),
            splash(),
            popplerCairo(),
            batik(),
            throughOutlines("skia",
                            "open FILE.svg in Chromium, or draw the outline on a canvas with "
                            "@napi-rs/canvas"),
            pdfium(),
            resvg(),
            throughOutlines("thorvg", "tvg-svg2png FILE.svg (ThorVG's own tool)")};
}

}  // namespace

const std::vector<ExternalRenderer>& externalRenderers() {
    static const std::vector<ExternalRenderer> renderers = allExternal();
    return renderers;
}

}  // namespace kit::probe
