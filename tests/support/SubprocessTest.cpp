#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <stdexcept>
#include <system_error>

#include "tests/support/Eventually.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

namespace kit::test {

namespace {

using namespace std::chrono_literals;

std::vector<std::string> shell(const std::string& script) {
    return {"/bin/sh", "-c", script};
}

TEST(SubprocessTest, CapturesBothStreamsAndTheExitCode) {
    Subprocess child(shell("echo out; echo err >&2; printf more; exit 3"));
    EXPECT_EQ(child.waitFor(10s), ExitStatus::withCode(3));
    EXPECT_EQ(child.standardOutput(), "out\nmore");
    EXPECT_EQ(child.standardError(), "err\n");
    EXPECT_EQ(child.waitFor(0ms), ExitStatus::withCode(3)) << "a reaped child keeps its status";
}

TEST(SubprocessTest, SetsAndRemovesVariablesAndRunsInTheGivenDirectory) {
    ScratchDirectory dir;
    setenv("KIT_SUBPROCESS_REMOVED", "still here", 1);
    SubprocessOptions options;
    options.environment = {{"KIT_SUBPROCESS_SET", "given"}, {"KIT_SUBPROCESS_REMOVED", {}}};
    options.workingDirectory = dir.path();
    Subprocess child(
        shell("echo \"$KIT_SUBPROCESS_SET|${KIT_SUBPROCESS_REMOVED-unset}|$PATH\"; pwd -P"),
        options);
    ASSERT_EQ(child.waitFor(10s), ExitStatus::withCode(0));
    unsetenv("KIT_SUBPROCESS_REMOVED");
    const std::string expected = std::string("given|unset|") + getenv("PATH") + "\n" +
                                 std::filesystem::canonical(dir.path()).string() + "\n";
    EXPECT_EQ(child.standardOutput(), expected);
}

TEST(SubprocessTest, WaitingTimesOutUntilASignalEndsTheChild) {
    Subprocess child({"sleep", "30"});
    EXPECT_EQ(child.waitFor(50ms), std::nullopt);
    child.sendSignal(SIGTERM);
    EXPECT_EQ(child.waitFor(10s), ExitStatus::killedBy(SIGTERM));
}

bool isGone(pid_t pid) {
    const std::optional<ProcessEntry> entry = processEntry(pid);
    // A killed orphan may linger as a zombie when nothing reaps orphans here.
    return !entry || entry->state == 'Z';
}

TEST(SubprocessTest, DestructionEndsTheChildAndWhatItStarted) {
    pid_t grandchild = 0;
    {
        Subprocess child(shell("sleep 30 & echo $!; wait"));
        ASSERT_TRUE(eventually(10s, [&] { return child.standardOutput().ends_with("\n"); }));
        grandchild = std::stoi(child.standardOutput());
        ASSERT_FALSE(isGone(grandchild));
    }
    EXPECT_TRUE(eventually(10s, [&] { return isGone(grandchild); }));
}

TEST(SubprocessTest, AProgramThatCannotBeFoundThrows) {
    EXPECT_THROW(Subprocess({"kit-no-such-program"}), std::system_error);
}

}  // namespace

}  // namespace kit::test
