// The Debian package that `cpack -G DEB` makes (the test fixture package_build makes it into
// the build's package folder): what it declares, what it holds, and that it runs both
// unpacked anywhere and installed on the system.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/install/ElfRunpaths.h"
#include "tests/install/InstalledFiles.h"
#include "tests/install/ProgramOutcome.h"
#include "tests/install/ShippedSavers.h"
#include "tests/install/SystemInstallation.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

// The package unpacked once into a scratch folder for every test.
class Package : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        deb = new fs::path(packageFile(KIT_PACKAGE_DIR, KIT_VERSION));
        ASSERT_FALSE(deb->empty()) << "no single package in " << KIT_PACKAGE_DIR;
        scratch = new ScratchDirectory;
        const ProgramOutcome unpack =
            runToEnd({"dpkg-deb", "-x", deb->string(), (*scratch / "root").string()});
        ASSERT_EQ(unpack.status, ExitStatus::withCode(0)) << unpack.error;
        root = new fs::path(*scratch / "root");
    }
    static void TearDownTestSuite() {
        delete root;
        delete scratch;
        delete deb;
    }

    static std::string field(const std::string& name) {
        const ProgramOutcome f = runToEnd({"dpkg-deb", "-f", deb->string(), name});
        EXPECT_EQ(f.status, ExitStatus::withCode(0)) << f.error;
        return f.output;
    }

    static inline fs::path* deb = nullptr;
    static inline ScratchDirectory* scratch = nullptr;
    static inline fs::path* root = nullptr;
};

TEST_F(Package, DeclaresItselfAndTheLibrariesItNeeds) {
    ASSERT_TRUE(root);
    EXPECT_EQ(field("Package"), packageName + "\n");
    EXPECT_EQ(field("Version"), std::string(KIT_VERSION) + "\n");
    EXPECT_EQ(field("Section"), "graphics\n");
    EXPECT_NE(field("Maintainer"), "");
    EXPECT_NE(field("Description"), "");
    // From the libraries that the programs and modules link, not from a list of ours.
    const std::string depends = field("Depends");
    for (const char* library : {"libc6", "libstdc++6", "libcairo2", "libgtkmm-4.0-0", "libx11-6",
                                "libxext6", "libxrandr2"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    }
    // Only the Qt renderer's module needs Qt, and a program loads it only when asked for it.
    const std::string recommends = field("Recommends");
    for (const char* library : {"libqt6core6", "libqt6gui6"}) {
        EXPECT_NE(recommends.find(library), std::string::npos) << library << " in " << recommends;
    }
    EXPECT_EQ(depends.find("libqt6"), std::string::npos) << depends;
}

TEST_F(Package, HoldsTheInstallationUnderUsrAndNoTestCode) {
    ASSERT_TRUE(root);
    const std::set<std::string> files = filesUnder(*root);
    for (const std::string& expected : expectedInstalledFiles()) {
        EXPECT_TRUE(files.contains("usr/" + expected)) << expected;
    }
    for (const std::string& file : files) {
        EXPECT_TRUE(file.starts_with("usr/")) << file;
        EXPECT_FALSE(isTestCode(file.substr(4))) << "test code packaged: " << file;
    }
}

TEST_F(Package, ItsProgramsAndLibrariesAreStrippedAndFindTheirLibrariesBesideThemselves) {
    ASSERT_TRUE(root);
    const std::vector<fs::path> linked = linkedFilesUnder(*root);
    // Every program and library the package ships is among the files looked at.
    for (const std::string& expected : expectedInstalledFiles()) {
        const fs::path file = *root / "usr" / expected;
        if (expected.starts_with("bin/") || expected.starts_with("libexec/") ||
            file.extension() == ".so") {
            EXPECT_NE(std::find(linked.begin(), linked.end(), file), linked.end()) << expected;
        }
    }
    for (const fs::path& file : linked) {
        const ProgramOutcome sections = runToEnd({"readelf", "-S", "-W", file.string()});
        ASSERT_EQ(sections.status, ExitStatus::withCode(0)) << sections.error;
        EXPECT_EQ(sections.output.find(" .symtab "), std::string::npos) << file;
        EXPECT_EQ(sections.output.find(" .debug_"), std::string::npos) << file;
    }
    EXPECT_EQ(unsafeRunpathEntries(*root), std::vector<std::string>{});
}

// Debian's own checker, with every tag it knows: what it has to say of the package (beyond
// what the package's overrides answer) is a fault, down to its pedantic notes.
TEST_F(Package, DebiansCheckerHasNothingToSayOfIt) {
    ASSERT_TRUE(root);
    if (KIT_SANITIZED) {
        GTEST_SKIP() << "a sanitized build makes no package Debian would get: its binaries are "
                        "built without _FORTIFY_SOURCE";
    }
    if (runToEnd({"sh", "-c", "command -v lintian"}).status != ExitStatus::withCode(0)) {
        GTEST_SKIP() << "lintian is not installed (scripts/install-deps installs it)";
    }
    const ProgramOutcome lintian = runToEnd(
        {"lintian", "--pedantic", "--display-info", "--tag-display-limit", "0", deb->string()}, {},
        std::chrono::seconds(180));
    EXPECT_EQ(lintian.status, ExitStatus::withCode(0)) << lintian.error;
    EXPECT_EQ(lintian.output, "");
}

// A hack, which runs the saver host of its own installation, which loads the saver from
// there: every part is found relative to where the hack lies.
void expectHackRunsHeadless(const fs::path& hack) {
    const ProgramOutcome run =
        runToEnd({hack.string(), "--headless", "--frames", "6", "--record", "-"}, withoutDisplay());
    EXPECT_EQ(run.status, ExitStatus::withCode(0)) << hack << ": " << run.error;
    EXPECT_TRUE(run.output.starts_with("{\"pass\":0,")) << hack << ": " << run.output;
}

TEST_F(Package, RunsUnpackedAnywhere) {
    ASSERT_TRUE(root);
    expectHackRunsHeadless(*root / "usr/libexec/xscreensaver/quenridge");
}

// argv run as though Qt 6 were not installed, as after an installation without the package's
// recommendations: in a mount namespace of its own, each of Qt's libraries is covered by an
// empty file, which the loader refuses. Needs root.
std::vector<std::string> withoutQt(const std::vector<std::string>& argv) {
    std::vector<std::string> wrapped = {
        "unshare",
        "--mount",
        "sh",
        "-c",
        "for f in $(dpkg-query -L libqt6core6 libqt6gui6 | grep '\\.so\\.[0-9.]*$'); do "
        "mount --bind /dev/null \"$f\" || exit 125; done; exec \"$@\"",
        "sh"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

// The installed programs that take a renderer, each with RENDERER where its name goes.
std::vector<std::vector<std::string>> rendererRuns(const fs::path& scratch) {
    return {
        {"/usr/bin/saver-host", "--headless", "--frames", "3", "--renderer", "RENDERER", "--png",
         (scratch / "pass.png").string(), "quenridge"},
        {"/usr/bin/closing-probe", "--renderer", "RENDERER", "--shapes", "reference", "--exact",
         "none", "--grid", "1", "--straddles", "1", "--widths", "1", "--output",
         (scratch / "probe.html").string()},
    };
}

ProgramOutcome runWithRenderer(std::vector<std::string> argv, const std::string& renderer) {
    std::replace(argv.begin(), argv.end(), std::string("RENDERER"), renderer);
    return runToEnd(withoutQt(argv), withoutDisplay());
}

// Installed without its recommendations, the package draws with Cairo, and asked for Qt
// names what to install.
void expectRunsWithoutQt(const fs::path& scratch) {
    const ProgramOutcome masking = runToEnd(withoutQt({"true"}));
    ASSERT_EQ(masking.status, ExitStatus::withCode(0)) << "cannot hide Qt: " << masking.error;
    for (const std::vector<std::string>& argv : rendererRuns(scratch)) {
        const ProgramOutcome cairo = runWithRenderer(argv, "cairo");
        EXPECT_EQ(cairo.status, ExitStatus::withCode(0)) << argv[0] << ": " << cairo.error;
        const ProgramOutcome qt = runWithRenderer(argv, "qt");
        EXPECT_NE(qt.status, ExitStatus::withCode(0)) << argv[0];
        EXPECT_NE((qt.output + qt.error).find("apt-get install libqt6gui6"), std::string::npos)
            << argv[0] << ": " << qt.output << qt.error;
    }
}

TEST_F(Package, InstallsWithAptRunsFromUsrAndRemovesWithoutATrace) {
    ASSERT_TRUE(root);
    if (geteuid() != 0) GTEST_SKIP() << "installing the package needs root";
    SystemInstallation system;
    if (SystemInstallation::isInstalled()) {
        GTEST_SKIP() << packageName << " is installed already: the test leaves it alone";
    }
    const ProgramOutcome install = system.install(*deb);
    ASSERT_EQ(install.status, ExitStatus::withCode(0)) << install.output << install.error;
    ASSERT_TRUE(SystemInstallation::isInstalled());

    expectHackRunsHeadless("/usr/libexec/xscreensaver/quenridge");
    const ProgramOutcome lumivex = runToEnd({"/usr/bin/lumivex", "--version"}, withoutDisplay());
    EXPECT_EQ(lumivex.status, ExitStatus::withCode(0)) << lumivex.error;
    EXPECT_EQ(lumivex.output, std::string("Lumivex ") + KIT_VERSION + "\n");
    const ProgramOutcome probe = runToEnd({"/usr/bin/closing-probe", "--help"}, withoutDisplay());
    EXPECT_EQ(probe.status, ExitStatus::withCode(0)) << probe.error;
    expectRunsWithoutQt(scratch->path());
    std::vector<std::string> pages = {"lumivex", "saver-host", "closing-probe"};
    pages.insert(pages.end(), shippedSavers.begin(), shippedSavers.end());
    for (const std::string& page : pages) {
        const ProgramOutcome where = runToEnd({"man", "-w", page});
        EXPECT_EQ(where.status, ExitStatus::withCode(0)) << page << ": " << where.error;
    }

    const ProgramOutcome removal = system.remove();
    EXPECT_EQ(removal.status, ExitStatus::withCode(0)) << removal.output << removal.error;
    EXPECT_FALSE(SystemInstallation::isInstalled());
    EXPECT_FALSE(fs::exists("/usr/bin/saver-host"));
    EXPECT_FALSE(fs::exists("/usr/lib/polygon-kit"));
}

}  // namespace

}  // namespace kit::test
