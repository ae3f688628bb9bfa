// Programs and libraries must not look for libraries in the current directory: an empty or
// relative RUNPATH entry lets a file planted there run inside them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/install/ElfRunpaths.h"
#include "tests/install/ProgramOutcome.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

TEST(Runpaths, TheCheckNamesEmptyAndRelativeEntriesOnly) {
    struct Case {
        const char* runpath;
        std::vector<std::string> flagged;
    };
    const Case cases[] = {
        {"$ORIGIN/../lib:/usr/lib/kit:${ORIGIN}", {}},
        {"/usr/lib/kit:", {""}},
        {"::$ORIGIN", {"", ""}},
        {"lib:./x:$ORIGINAL", {"lib", "./x", "$ORIGINAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runpath);
        // This test's own program, whose RUNPATH has room to be rewritten in place.
        ScratchDirectory scratch;
        const fs::path program = scratch / "program";
        fs::copy_file(fs::read_symlink("/proc/self/exe"), program);
        const fs::path script = scratch / "set.cmake";
        std::ofstream(script) << "file(RPATH_SET FILE [[" << program.string() << "]] NEW_RPATH [["
                              << c.runpath << "]])\n";
        const ProgramOutcome set = runToEnd({KIT_CMAKE_COMMAND, "-P", script.string()});
        ASSERT_EQ(set.status, ExitStatus::withCode(0)) << set.error;

        std::vector<std::string> expected;
        for (const std::string& entry : c.flagged) {
            expected.push_back(program.string() + ": [" + entry + "]");
        }
        EXPECT_EQ(unsafeRunpathEntries(scratch.path()), expected);
    }
}

TEST(Runpaths, NoProgramOrLibraryOfTheBuildLooksForLibrariesInTheCurrentDirectory) {
    EXPECT_GT(linkedFilesUnder(KIT_BINARY_DIR).size(), 10u) << "the build holds its programs";
    EXPECT_EQ(unsafeRunpathEntries(KIT_BINARY_DIR), std::vector<std::string>{});
}

}  // namespace

}  // namespace kit::test
