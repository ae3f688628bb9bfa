#include <gtest/gtest.h>

#include <fstream>

#include "platform/appkit/gtk/LaunchDirectory.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

// Whether a file made by its relative name, as Lumivex's path log is, can be made now; it
// goes at once.
bool relativeFileCanBeMade() {
    const bool made = static_cast<bool>(std::ofstream("launch-directory-probe"));
    std::error_code error;
    fs::remove("launch-directory-probe", error);
    return made;
}

// While another launch is served, what is made by a relative name lands in its directory, or
// nowhere when that is gone; afterwards the process is where it was.
TEST(LaunchDirectoryTest, ServesInTheLaunchsDirectoryOrNowhereAndComesBack) {
    const ScratchDirectory own, launch;
    const fs::path before = fs::current_path();
    fs::current_path(own.path());
    const struct {
        const char* what;
        fs::path directory;
        bool reachable;
    } cases[] = {
        {"a directory", launch.path(), true},
        {"a directory that is gone", launch / "gone", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchDirectory directory;
        directory.enter(c.directory.string());
        if (c.reachable) {
            EXPECT_EQ(fs::current_path(), c.directory);
        }
        EXPECT_EQ(relativeFileCanBeMade(), c.reachable);
        directory.leave();
        EXPECT_EQ(fs::current_path(), own.path());
        EXPECT_TRUE(relativeFileCanBeMade());
    }
    fs::current_path(before);
}

}  // namespace

}  // namespace kit::test
