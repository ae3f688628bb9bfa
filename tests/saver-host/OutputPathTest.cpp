#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "tests/support/PathKinds.h"
#include "tests/support/SaverProgram.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

/// An option that names a file the host writes.
struct OutputOption {
    std::string id;
    std::string option;
    bool numbered;           ///< the name is a pattern, "%d" for the pass number
    std::string startsWith;  ///< what the file starts with once written
};

void PrintTo(const OutputOption& output, std::ostream* out) {
    *out << output.id;
}

const OutputOption outputOptions[] = {
    {"Png", "--png", false, "\x89PNG"},
    {"NumberedPng", "--png", true, "\x89PNG"},
    {"Recording", "--record", false, R"({"pass":0,)"},
};

std::set<std::string> entriesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class OutputPaths : public ::testing::TestWithParam<std::tuple<PathKind, OutputOption>> {};

// The host's outputs go to regular files, new or old. Anything else a name can stand for is
// left as it is, refused before the saver runs: a device node is not replaced by a file, a link
// such as /dev/stdout stays a link, and no FIFO is opened to wait for a reader.
TEST_P(OutputPaths, AreWrittenOnlyOverARegularFileOrWhereNothingIs) {
    const auto& [kind, output] = GetParam();
    if (kind.needsRoot && geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const ScratchDirectory scratch;
    // A numbered PNG's first pass is pass 0.
    const fs::path path = scratch / "out0";
    kind.make(path);
    const std::string before = describePath(path);
    const std::set<std::string> entries = entriesIn(scratch.path());
    const std::string name = output.numbered ? (scratch / "out%d").string() : path.string();

    auto host = startSaverProgram(SAVER_HOST,
                                  {"--headless", "--frames", "2", output.option, name, "mirvane"});
    const std::string status = outcome(*host);
    const std::string error = host->standardError();
    if (kind.replaceable) {
        EXPECT_EQ(status, "exit 0") << error;
        EXPECT_TRUE(readFile(path).starts_with(output.startsWith)) << "not written";
        EXPECT_EQ(describePath(path), before == "nothing" ? "a regular file" : before);
    } else {
        EXPECT_EQ(status, "exit 1");
        EXPECT_TRUE(error.starts_with("saver-host: " + path.string() + ": ")) << error;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_EQ(describePath(path), before);
    }
    std::set<std::string> left = entriesIn(scratch.path());
    left.erase(path.filename().string());
    std::set<std::string> made = entries;
    made.erase(path.filename().string());
    EXPECT_EQ(left, made) << "nothing else is written or left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OutputPaths,
                         ::testing::Combine(::testing::ValuesIn(pathKinds()),
                                            ::testing::ValuesIn(outputOptions)),
                         [](const auto& info) {
                             return std::get<0>(info.param).id + "_" + std::get<1>(info.param).id;
                         });

}  // namespace

}  // namespace kit::test
