#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/appkit/NSDocument.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

// A document whose content is a string, and which can be told to refuse what it reads.
class TextDocument : public NSDocument {
  public:
    std::optional<std::string> content;
    bool acceptsContent = true;
    std::string typeLoaded;
    int loads = 0;

    std::optional<NSData> dataRepresentationOfType(const std::string&) override {
        if (!content) return std::nullopt;
        const auto* bytes = reinterpret_cast<const std::byte*>(content->data());
        return NSData(bytes, bytes + content->size());
    }
    bool loadDataRepresentation(NSDataView data, const std::string& ofType) override {
        ++loads;
        typeLoaded = ofType;
        if (acceptsContent)
            content.emplace(reinterpret_cast<const char*>(data.data()), data.size());
        return acceptsContent;
    }
};

class DocumentTest : public ::testing::Test {
  protected:
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    ScratchDirectory dir;
    std::unique_ptr<TextDocument> document = NSDocument::make<TextDocument>();
};

TEST_F(DocumentTest, ANewDocumentIsUntitledAndHasNoFile) {
    ASSERT_TRUE(document);
    EXPECT_EQ(document->displayName(), "Untitled");
    EXPECT_TRUE(document->fileName().empty());
}

TEST_F(DocumentTest, ReadingHandsTheFilesBytesAndTypeToTheDocument) {
    for (const std::string& content : {std::string("some\0bytes", 10), std::string()}) {
        write("in.txt", content);
        EXPECT_EQ(errorMessage(document->readFromFile(dir / "in.txt", "Plain text")), "no error");
        EXPECT_EQ(document->content, content);
        EXPECT_EQ(document->typeLoaded, "Plain text");
    }
    EXPECT_EQ(document->fileName(), dir / "in.txt");
    EXPECT_EQ(document->fileType(), "Plain text");
    EXPECT_EQ(document->displayName(), "in.txt");
}

TEST_F(DocumentTest, AFileThatCannotBeReadIsAnErrorSayingWhy) {
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(errorMessage(document->readFromFile(dir / "folder", "T")), "Is a directory");
    EXPECT_EQ(document->loads, 0);

    write("refused", "x");
    document->acceptsContent = false;
    EXPECT_EQ(errorMessage(document->readFromFile(dir / "refused", "T")),
              "the document cannot read it as \u201cT\u201d");
    EXPECT_TRUE(document->fileName().empty()) << "a failed read leaves the document untitled";
}

TEST_F(DocumentTest, SavingWithoutContentFailsAndLeavesTheFileAsItWas) {
    const std::string before("kept\0byte for byte\n", 19);
    write("existing.txt", before);
    chmod((dir / "existing.txt").c_str(), 0640);
    const auto modified = std::filesystem::last_write_time(dir / "existing.txt");

    const auto saved = document->writeToFile(dir / "existing.txt", "Plain text");
    EXPECT_EQ(errorMessage(saved),
              "the document has no content to save as \u201cPlain text\u201d, so nothing was "
              "written");
    EXPECT_EQ(readFile(dir / "existing.txt"), before);
    EXPECT_EQ(std::filesystem::last_write_time(dir / "existing.txt"), modified);
    EXPECT_EQ(std::filesystem::status(dir / "existing.txt").permissions(),
              std::filesystem::perms(0640));
    EXPECT_FALSE(document->writeToFile(dir / "new.txt", "Plain text"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file is left behind";
    EXPECT_TRUE(document->fileName().empty());
}

TEST_F(DocumentTest, SavingContentReplacesTheFileAndNamesTheDocument) {
    write("existing.txt", "old content");
    document->content = "new";
    EXPECT_EQ(errorMessage(document->writeToFile(dir / "existing.txt", "Plain text")), "no error");
    EXPECT_EQ(readFile(dir / "existing.txt"), "new");
    EXPECT_EQ(document->displayName(), "existing.txt");

    EXPECT_EQ(errorMessage(document->writeToFile(dir / "no-such-dir" / "x.txt", "Plain text")),
              "the file could not be written");
    EXPECT_EQ(document->fileName(), dir / "existing.txt");
}

}  // namespace

}  // namespace kit::test
