#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/SaverProgram.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

namespace kit::test {

namespace fs = std::filesystem;

namespace {

// Qt's raster engine waited for ever for a fill's pieces when the threads that were to paint
// them could not be made, and GLib aborted the process when a new thread found no descriptor
// for its event dispatcher. Under a limit the Qt renderer now paints the picture it paints
// without one, or the host says in one line that the renderer cannot work.
TEST(QtRendererUnderLimits, PaintsThePictureOrSaysInOneLineThatItCannot) {
    const ScratchDirectory scratch;
    // Written by the host as another user too.
    fs::permissions(scratch.path(), fs::perms::all);
    // 20 passes of Quenridge hold fills of more than the 95 spans that the engine splits.
    const auto paint = [&](const std::vector<std::string>& runner, const std::string& name) {
        return startSaverProgram(SAVER_HOST,
                                 {"--headless", "--frames", "20", "--renderer", "qt", "--png",
                                  (scratch / name).string(), "quenridge"},
                                 {}, runner);
    };
    auto unlimited = paint({}, "unlimited.png");
    ASSERT_EQ(outcome(*unlimited), "exit 0") << unlimited->standardError();
    const std::string expected = readFile(scratch / "unlimited.png");
    ASSERT_FALSE(expected.empty());

    struct Case {
        std::string limit;
        std::vector<std::string> runner;
        bool mayFail;
    };
    std::vector<Case> cases;
    // The sanitizers' runtimes need address space, descriptors and a thread (LeakSanitizer's,
    // at exit) of their own: under them, only the unlimited run is painted.
#ifndef __SANITIZE_ADDRESS__
    cases.push_back({"100 MB of address space", {"prlimit", "--as=100000000"}, false});
    // The limit on processes holds for users other than root only.
    if (geteuid() == 0) {
        cases.push_back({"one process, as nobody",
                         {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                          "prlimit", "--nproc=1"},
                         true});
    }
    for (int descriptors = 8; descriptors <= 14; ++descriptors) {
        cases.push_back({std::to_string(descriptors) + " descriptors",
                         {"prlimit", "--nofile=" + std::to_string(descriptors)},
                         true});
    }
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const std::string name = "limited.png";
        fs::remove(scratch / name);
        auto host = paint(c.runner, name);
        const std::string result = outcome(*host);
        const std::string error = host->standardError();
        if (result == "exit 0") {
            EXPECT_TRUE(readFile(scratch / name) == expected) << "not the unlimited picture";
            continue;
        }
        EXPECT_TRUE(c.mayFail) << result << ": " << error;
        EXPECT_EQ(result, "exit 1") << error;
        EXPECT_TRUE(error.starts_with("saver-host: ")) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

}  // namespace

}  // namespace kit::test
