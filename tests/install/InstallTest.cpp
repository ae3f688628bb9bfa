// Installs the build into a scratch prefix, moves the installation elsewhere, and runs what
// it installed from there: what a user gets from `cmake --install` must work on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/install/ElfRunpaths.h"
#include "tests/install/InstalledFiles.h"
#include "tests/install/ProgramOutcome.h"
#include "tests/install/ShippedSavers.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

// One installation for every test: installing is the slow part.
class Installation : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch = new ScratchDirectory;
        staged = new fs::path(scratch->path() / "staged");
        const ProgramOutcome install = runToEnd(
            {KIT_CMAKE_COMMAND, "--install", KIT_BINARY_DIR, "--prefix", staged->string()});
        ASSERT_EQ(install.status, ExitStatus::withCode(0)) << install.error;
        // Moved after installing: nothing may lead back to where it was put first.
        prefix = new fs::path(scratch->path() / "moved");
        fs::rename(*staged, *prefix);
    }
    static void TearDownTestSuite() {
        delete prefix;
        delete staged;
        delete scratch;
    }

    static inline ScratchDirectory* scratch = nullptr;
    static inline fs::path* staged = nullptr;
    static inline fs::path* prefix = nullptr;
};

TEST_F(Installation, HoldsTheProgramsTheSaversAndTheDesktopFilesAndNoTestCode) {
    ASSERT_TRUE(prefix);
    const std::set<std::string> files = filesUnder(*prefix);
    for (const std::string& expected : expectedInstalledFiles()) {
        EXPECT_TRUE(files.contains(expected)) << expected;
    }
    for (const std::string& file : files) {
        EXPECT_TRUE(file.starts_with("bin/") || file.starts_with("lib/polygon-kit/") ||
                    file.starts_with("libexec/xscreensaver/") || file.starts_with("share/"))
            << "installed outside the kit's folders: " << file;
        EXPECT_FALSE(isTestCode(file)) << "test code installed: " << file;
    }
}

TEST_F(Installation, SaverHostAndTheHacksRunEverySaverFromWhereverItWasMoved) {
    ASSERT_TRUE(prefix);
    std::vector<std::vector<std::string>> commands;
    for (const std::string& saver : shippedSavers) {
        commands.push_back({(*prefix / "bin/saver-host").string(), saver});
        commands.push_back({(*prefix / "libexec/xscreensaver" / saver).string()});
    }
    for (std::vector<std::string> command : commands) {
        SCOPED_TRACE(command.back());
        command.insert(command.end(), {"--headless", "--frames", "6", "--record", "-"});
        const ProgramOutcome host = runToEnd(command, withoutDisplay());
        EXPECT_EQ(host.status, ExitStatus::withCode(0)) << host.error;
        EXPECT_TRUE(host.output.starts_with("{\"pass\":0,")) << host.output;
    }
}

// The probe's small sweep, run from the moved installation with `user` as the user's data
// folder: every renderer that works here, or those named.
ProgramOutcome probeFrom(const fs::path& prefix, const fs::path& user, const fs::path& report,
                         const std::vector<std::string>& renderers = {}) {
    std::vector<std::string> command = {(prefix / "bin/closing-probe").string(),
                                        "--shapes",
                                        "moved",
                                        "--widths",
                                        "1",
                                        "--grid",
                                        "1",
                                        "--straddles",
                                        "1",
                                        "--output",
                                        report.string()};
    if (!renderers.empty()) {
        std::string list;
        for (const std::string& name : renderers) list += (list.empty() ? "" : ",") + name;
        command.insert(command.end(), {"--renderer", list});
    }
    SubprocessOptions options = withoutDisplay();
    options.environment["XDG_DATA_HOME"] = user.string();
    return runToEnd(command, options, std::chrono::seconds(120));
}

// A renderer's line of the probe's summary: its figures, or why it was not probed.
std::string lineOf(const std::string& output, const std::string& renderer) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(renderer + ' ')) return line;
    }
    return "";
}

const std::vector<std::string> npmRenderers = {"skia", "pdfium", "resvg", "thorvg"};

// The installation ships the probe's scripts but not the npm packages: without them in the
// user's folder the probe names the command that puts them there, a line for a shell.
TEST_F(Installation, TheClosingProbeWritesItsReportFromWhereverItWasMoved) {
    ASSERT_TRUE(prefix);
    const fs::path report = *scratch / "probe.html";
    const fs::path user = *scratch / "user-without-npm-renderers";
    const ProgramOutcome probe = probeFrom(*prefix, user, report);
    EXPECT_EQ(probe.status, ExitStatus::withCode(0)) << probe.error;
    EXPECT_TRUE(fs::exists(report));
    EXPECT_TRUE(probe.output.starts_with("cairo ")) << probe.output;

    const fs::path folder = user / "polygon-kit/closing-probe";
    const fs::path scripts = *prefix / "share/polygon-kit/closing-probe";
    const std::string install = "apt-get install nodejs npm, then mkdir -p " + folder.string() +
                                " && cp " + (scripts / "package.json").string() + ' ' +
                                (scripts / "package-lock.json").string() + ' ' + folder.string() +
                                " && npm ci --prefix " + folder.string();
    for (const std::string& renderer : npmRenderers) {
        EXPECT_NE(lineOf(probe.output, renderer).find("not probed: " + renderer +
                                                      " is not installed (" + install + ")"),
                  std::string::npos)
            << probe.output;
    }
}

// Batik's program comes with the installation; the npm renderers are found in the user's
// folder, where the command above installs them (here: the build's, which `npm ci` filled).
TEST_F(Installation, TheMovedClosingProbeRunsTheRenderersItsScriptsDriveFromItsOwnFolders) {
    ASSERT_TRUE(prefix);
    const fs::path built = fs::path(KIT_BINARY_DIR) / "tools/closing-probe/external/node_modules";
    if (!fs::exists(built / ".package-lock.json")) {
        GTEST_SKIP() << "the build has no npm renderers (its npm ci failed, or there is no npm)";
    }
    if (!fs::exists("/usr/share/java/batik-all.jar")) {
        GTEST_SKIP() << "Batik is not installed (scripts/install-deps installs it)";
    }
    const fs::path user = *scratch / "user-with-npm-renderers";
    fs::create_directories(user / "polygon-kit/closing-probe");
    fs::create_directory_symlink(built, user / "polygon-kit/closing-probe/node_modules");

    std::vector<std::string> renderers = npmRenderers;
    renderers.push_back("batik");
    const ProgramOutcome probe = probeFrom(*prefix, user, *scratch / "outside.html", renderers);
    ASSERT_EQ(probe.status, ExitStatus::withCode(0)) << probe.error;
    for (const std::string& renderer : renderers) {
        EXPECT_NE(lineOf(probe.output, renderer).find(" differ, "), std::string::npos)
            << renderer << " in " << probe.output;
    }

    // It is its installation's script that drives them, not the build's it was made from.
    fs::remove(*prefix / "share/polygon-kit/closing-probe/render.js");
    const ProgramOutcome without = probeFrom(*prefix, user, *scratch / "without.html");
    EXPECT_EQ(without.status, ExitStatus::withCode(0)) << without.error;
    for (const std::string& renderer : npmRenderers) {
        EXPECT_NE(lineOf(without.output, renderer).find(" not probed: "), std::string::npos)
            << without.output;
    }
}

TEST_F(Installation, EveryProgramAnswersVersionWithItsNameAndTheKitsVersion) {
    ASSERT_TRUE(prefix);
    std::vector<std::pair<std::string, std::string>> programs = {
        {"bin/saver-host", "saver-host"},
        {"bin/closing-probe", "closing-probe"},
        {"bin/lumivex", "Lumivex"},
    };
    for (const std::string& saver : shippedSavers) {
        programs.emplace_back("libexec/xscreensaver/" + saver, saver);
    }
    for (const auto& [file, name] : programs) {
        const ProgramOutcome version =
            runToEnd({(*prefix / file).string(), "--version"}, withoutDisplay());
        EXPECT_EQ(version.status, ExitStatus::withCode(0)) << file << ": " << version.error;
        EXPECT_EQ(version.output, name + " " KIT_VERSION "\n") << file;
    }
}

TEST_F(Installation, LumivexStartsAndSaysWhenThereIsNoDisplay) {
    ASSERT_TRUE(prefix);
    const ProgramOutcome lumivex = runToEnd({(*prefix / "bin/lumivex").string()}, withoutDisplay());
    EXPECT_EQ(lumivex.status, ExitStatus::withCode(1));
    EXPECT_NE(lumivex.error.find("no display"), std::string::npos) << lumivex.error;
    EXPECT_EQ(std::count(lumivex.error.begin(), lumivex.error.end(), '\n'), 1) << lumivex.error;
}

TEST_F(Installation, NoProgramOrLibraryLooksForLibrariesInTheCurrentDirectory) {
    ASSERT_TRUE(prefix);
    EXPECT_EQ(unsafeRunpathEntries(*prefix), std::vector<std::string>{});
}

TEST_F(Installation, DesktopEntryAndDocumentTypeAreValid) {
    ASSERT_TRUE(prefix);
    const ProgramOutcome entry =
        runToEnd({"desktop-file-validate",
                  (*prefix / "share/applications/org.polygonkit.Lumivex.desktop").string()});
    EXPECT_EQ(entry.status, ExitStatus::withCode(0)) << entry.output << entry.error;
    EXPECT_EQ(entry.output + entry.error, "") << "warnings count as faults";

    const ProgramOutcome mime =
        runToEnd({"xmllint", "--noout",
                  (*prefix / "share/mime/packages/org.polygonkit.Lumivex.xml").string()});
    EXPECT_EQ(mime.status, ExitStatus::withCode(0)) << mime.error;

    // Software centres show the app from its metainfo; every note, down to the pedantic
    // ones, counts as a fault, as the desktop entry's warnings do, but for one: the id has
    // capitals. It is the app's D-Bus name and desktop file too, as GNOME's own apps' ids are.
    const ProgramOutcome metainfo =
        runToEnd({"appstreamcli", "validate", "--pedantic", "--no-net", "--no-color",
                  (*prefix / "share/metainfo/org.polygonkit.Lumivex.metainfo.xml").string()});
    EXPECT_EQ(metainfo.status, ExitStatus::withCode(0)) << metainfo.output << metainfo.error;
    std::istringstream notes(metainfo.output);
    for (std::string line; std::getline(notes, line);) {
        if (line.find(": cid-contains-uppercase-letter ") != std::string::npos) continue;
        for (const char* level : {"E: ", "W: ", "I: ", "P: "}) {
            EXPECT_FALSE(line.starts_with(level)) << line;
        }
    }
}

// A file manager picks the app for a file by the type that GIO gives it: the extension's, even
// where the content alone would pass for plain text.
TEST_F(Installation, GioTakesAFileOfTheDocumentExtensionForTheDocumentType) {
    ASSERT_TRUE(prefix);
    const fs::path data = *scratch / "mime-data";
    fs::create_directories(data / "mime/packages");
    fs::copy(*prefix / "share/mime/packages", data / "mime/packages");
    const ProgramOutcome update = runToEnd({"update-mime-database", (data / "mime").string()});
    ASSERT_EQ(update.status, ExitStatus::withCode(0)) << update.error;

    const fs::path document = *scratch / "notes.lumivex";
    std::ofstream(document) << "the outline of the day\n";
    SubprocessOptions options;
    options.environment = {{"XDG_DATA_DIRS", data.string() + ":/usr/share"},
                           {"XDG_DATA_HOME", (*scratch / "no-user-data").string()}};
    const ProgramOutcome info =
        runToEnd({"gio", "info", "-a", "standard::content-type", document.string()}, options);
    EXPECT_EQ(info.status, ExitStatus::withCode(0)) << info.error;
    EXPECT_NE(info.output.find("standard::content-type: application/x-lumivex\n"),
              std::string::npos)
        << info.output;
}

// MATE's screen saver lists the hacks from their desktop entries, which name each hack by the
// place it was installed to, as the entries of Debian's own hacks do.
TEST_F(Installation, EachHackHasAScreensaverEntryNamingItWhereItWasInstalled) {
    ASSERT_TRUE(prefix);
    for (const std::string& saver : shippedSavers) {
        SCOPED_TRACE(saver);
        const fs::path entry = *prefix / "share/applications/screensavers" / (saver + ".desktop");
        const ProgramOutcome validate = runToEnd({"desktop-file-validate", entry.string()});
        EXPECT_EQ(validate.status, ExitStatus::withCode(0)) << validate.output << validate.error;
        // Its one hint, that Screensaver is no main category, is the point: no application
        // menu shows the hack.
        std::istringstream said(validate.output + validate.error);
        for (std::string line; std::getline(said, line);) {
            EXPECT_NE(line.find(": hint: value \"Screensaver;\" for key \"Categories\""),
                      std::string::npos)
                << line;
        }
        const std::string text = readFile(entry);
        const std::string hack = (*staged / "libexec/xscreensaver" / saver).string();
        EXPECT_NE(text.find("\nExec=\"" + hack + "\" --root\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nTryExec=" + hack + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nCategories=Screensaver;\n"), std::string::npos) << text;
    }
}

TEST_F(Installation, ManualPagesFormatWithoutWarnings) {
    ASSERT_TRUE(prefix);
    int pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*prefix / "share/man")) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++pages;
        const ProgramOutcome text = runToEnd({"gzip", "-dc", entry.path().string()});
        ASSERT_EQ(text.status, ExitStatus::withCode(0)) << text.error;
        const fs::path page = *scratch / "page";
        std::ofstream(page) << text.output;
        const ProgramOutcome groff =
            runToEnd({"groff", "-man", "-Tutf8", "-ww", "-z", page.string()});
        EXPECT_EQ(groff.status, ExitStatus::withCode(0));
        EXPECT_EQ(groff.error, "");
        // mandoc's checker knows more than groff of what a page should hold (a date, for one);
        // its style notes, of long source lines, are left alone.
        const ProgramOutcome lint =
            runToEnd({"mandoc", "-T", "lint", "-W", "warning", page.string()});
        EXPECT_EQ(lint.status, ExitStatus::withCode(0))
            << lint.error << " (scripts/install-deps installs mandoc)";
        EXPECT_EQ(lint.output + lint.error, "");
        EXPECT_NE(text.output.find(".SH NAME"), std::string::npos) << "whatis reads the NAME";
    }
    EXPECT_GE(pages, 2);
}

// XScreenSaver's settings panel finds a hack's description by the hack's name.
TEST_F(Installation, EachHackHasAnXScreenSaverDescriptionOfItsName) {
    ASSERT_TRUE(prefix);
    for (const std::string& hack : shippedSavers) {
        const fs::path description = *prefix / "share/xscreensaver/config" / (hack + ".xml");
        const ProgramOutcome name =
            runToEnd({"xmllint", "--xpath", "string(/screensaver/@name)", description.string()});
        EXPECT_EQ(name.status, ExitStatus::withCode(0)) << name.error;
        EXPECT_EQ(name.output.substr(0, name.output.find('\n')), hack);
    }
}

}  // namespace

}  // namespace kit::test
