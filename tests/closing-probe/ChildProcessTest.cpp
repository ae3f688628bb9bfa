#include "tools/closing-probe/external/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace kit::probe {
namespace {

TEST(ChildProcess, KeepsAllAProgramWritesThroughItsPipeAndHowItEnded) {
    // More than the pipe holds, so that it comes in many pieces.
    const Result<ProcessOutput> output =
        runProcess({"sh", "-c", "head -c 3000000 /dev/zero; echo done >&2; exit 3"});
    ASSERT_TRUE(output) << output.error().message;
    EXPECT_EQ(output->out, std::string(3000000, '\0'));
    EXPECT_EQ(output->exitCode, 3);
    EXPECT_EQ(output->failure(), "exit 3: done");
}

// A reader that fails, as the probe's does for a picture of the wrong size, must not leave the
// program blocked on a full pipe and the probe waiting for it: `yes` writes until its pipe
// breaks.
TEST(ChildProcess, AReaderThatFailsEndsTheProgramStillWritingAndItsFailureIsReturned) {
    std::size_t pieces = 0;
    const Result<ProcessOutput> output =
        runProcess({"yes"}, {}, [&pieces](std::string_view piece) -> Result<void> {
            EXPECT_FALSE(piece.empty());
            if (++pieces == 3) return Error{"not a picture"};
            return {};
        });
    ASSERT_FALSE(output);
    EXPECT_EQ(output.error().message, "not a picture");
    EXPECT_EQ(pieces, 3u);
}

}  // namespace
}  // namespace kit::probe
