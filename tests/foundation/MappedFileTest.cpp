#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/foundation/MappedFile.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

std::string text(NSDataView bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class MappedFileTest : public ::testing::Test {
  protected:
    void write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    ScratchDirectory dir;
};

TEST_F(MappedFileTest, MapsARegularFileWhole) {
    const std::string content("binary\0content\n\xff", 16);
    write("file", content);
    MappedFile mapped = required(MappedFile::open(dir / "file"));
    EXPECT_EQ(text(mapped.bytes()), content);

    MappedFile moved = std::move(mapped);
    EXPECT_EQ(text(moved.bytes()), content);
    EXPECT_TRUE(mapped.bytes().empty()) << "the moved-from file maps nothing";
}

TEST_F(MappedFileTest, AnEmptyFileMapsToNoBytes) {
    write("empty", "");
    EXPECT_EQ(required(MappedFile::open(dir / "empty")).bytes().size(), 0u);
}

// A sparse file of 5 GiB maps without being read: the size is all that is touched.
TEST_F(MappedFileTest, AFileLargerThanFourGigabytesMaps) {
    const int fd = ::open((dir / "large").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const off_t size = off_t{5} << 30;
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
    EXPECT_EQ(required(MappedFile::open(dir / "large")).bytes().size(),
              static_cast<std::size_t>(size));
}

TEST_F(MappedFileTest, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
    std::filesystem::create_directory(dir / "directory");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600),
              0);  // no writer: opening it to read would block
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
    write("file", "x");
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {dir / "directory", "Is a directory"},
        {dir / "fifo", "Is a FIFO, not a regular file"},
        {dir / "link-to-fifo", "Is a FIFO, not a regular file"},
        {"/dev/null", "Is a device, not a regular file"},
        {dir / "missing", "No such file or directory"},
        {dir / "file" / "below", "Not a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(MappedFile::open(c.path)), c.reason) << c.path;
    }
}

}  // namespace

}  // namespace kit::test
