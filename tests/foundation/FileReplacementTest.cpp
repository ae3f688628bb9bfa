#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/foundation/FileReplacement.h"
#include "tests/support/PathKinds.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& directory) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
}

TEST(ReplaceFileContents, WritesNewAndReplacesOldFilesWhole) {
    ScratchDirectory dir;
    const fs::path file = dir / "log.txt";
    ASSERT_TRUE(replaceFileContents(file, "first, and longer"));
    ASSERT_TRUE(replaceFileContents(file, "second"));
    EXPECT_EQ(readFile(file), "second");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "a temporary file was left behind";
}

TEST(ReplaceFileContents, WorksRelativeToTheCurrentDirectory) {
    ScratchDirectory dir;
    ScopedCurrentDirectory here(dir.path());
    ASSERT_TRUE(replaceFileContents("plain.txt", std::string("a\0b", 3)));
    EXPECT_EQ(readFile(dir / "plain.txt"), std::string("a\0b", 3));
}

TEST(ReplaceFileContents, ReplacesAPlantedSymbolicLinkInsteadOfFollowingIt) {
    ScratchDirectory dir;
    const fs::path victim = dir / "victim";
    const fs::path file = dir / "log.txt";
    ASSERT_TRUE(replaceFileContents(victim, "precious"));
    fs::create_symlink(victim, file);

    ASSERT_TRUE(replaceFileContents(file, "log"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readFile(file), "log");
    EXPECT_EQ(readFile(victim), "precious");
}

TEST(ReplaceFileContents, NewFilesFollowTheUmaskAndOldOnesKeepTheirMode) {
    ScratchDirectory dir;
    const mode_t previous = umask(022);
    ASSERT_TRUE(replaceFileContents(dir / "new", "x"));
    umask(previous);
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms(0644));

    fs::permissions(dir / "new", fs::perms(0600));
    ASSERT_TRUE(replaceFileContents(dir / "new", "y"));
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms(0600));
}

TEST(ReplaceFileContents, FailsWithoutHarmWhenTheNameCannotBeReplaced) {
    ScratchDirectory dir;
    fs::create_directory(dir / "a directory");
    EXPECT_FALSE(replaceFileContents(dir / "a directory", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "a directory"));
    EXPECT_FALSE(replaceFileContents(dir / "missing" / "log.txt", "x"));
    EXPECT_FALSE(replaceFileContents(dir.path().string() + "/", "x"));
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "a temporary file was left behind";
}

class FileReplacementOver : public ::testing::TestWithParam<PathKind> {};

// Only a regular file, a link to one or nothing is replaced, and the name is looked at again
// just before the rename: what took it while the file was written stays too.
TEST_P(FileReplacementOver, ReplacesOnlyARegularFileOrNothingAndChecksAgainBeforeTheRename) {
    const PathKind& kind = GetParam();
    if (kind.needsRoot && geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    ScratchDirectory dir;
    const fs::path file = dir / "name";
    kind.make(file);
    const std::string before = describePath(file);
    const Result<void> replaced = replaceFileContents(file, "new");
    if (kind.replaceable) {
        EXPECT_TRUE(replaced);
        EXPECT_EQ(readFile(file), "new");
        fs::remove(file);
    } else {
        ASSERT_FALSE(replaced);
        EXPECT_TRUE(replaced.error().message.ends_with(", not a regular file: left as it is"))
            << replaced.error().message;
        EXPECT_EQ(describePath(file), before);
        fs::remove(file);

        Result<FileReplacement> late = FileReplacement::begin(file);
        ASSERT_TRUE(late) << late.error().message;
        ASSERT_TRUE(late->write("new"));
        kind.make(file);
        EXPECT_FALSE(late->commit());
        EXPECT_EQ(describePath(file), before);
        fs::remove(file);
    }
    fs::remove(file.string() + ".target");
    EXPECT_EQ(entriesIn(dir.path()), 0u) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FileReplacementOver, ::testing::ValuesIn(pathKinds()),
                         [](const auto& info) { return info.param.id; });

}  // namespace

}  // namespace kit::test
