#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/foundation/FileReplacement.h"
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

}  // namespace

}  // namespace kit::test
