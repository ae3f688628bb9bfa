#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/RecordingOutput.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

// A recording file is written beside its name; the name holds the earlier recording until
// finish() puts the new one in its place. Whatever else ends it leaves the earlier one, and no
// temporary file, at once: the host may end by _exit, which runs no destructor.
TEST(RecordingOutput, ReplacesTheEarlierRecordingOnlyWhenFinished) {
    struct Case {
        const char* what;
        std::function<void(RecordingOutput&)> end;
        std::string left;
    };
    const Case cases[] = {
        {"finished", [](RecordingOutput& r) { r.finish(); }, "a pass\n"},
        {"abandoned", [](RecordingOutput& r) { r.abandon(); }, "the old recording"},
        {"failed",
         [](RecordingOutput& r) {
             r.stream()->setstate(std::ios::badbit);
             EXPECT_THROW(r.finish(), HostError);
         },
         "the old recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory scratch;
        const fs::path file = scratch / "passes.jsonl";
        std::ofstream(file) << "the old recording";
        RecordingOutput recording(file.string());
        *recording.stream() << "a pass\n" << std::flush;
        EXPECT_EQ(readFile(file), "the old recording");
        c.end(recording);
        EXPECT_EQ(readFile(file), c.left);
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1)
            << "a temporary file is left";
    }
}

}  // namespace

}  // namespace kit::test
