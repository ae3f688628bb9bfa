#include <gtest/gtest.h>

#include "platform/appkit/Alert.h"

namespace kit::test {

namespace {

// The heading names the document as its window does; the line quotes the file's bytes, so
// that a name of any bytes stays on its line and leaves the terminal as it was.
TEST(AlertTest, NamesTheDocumentInTheHeadingAndTheFileInTheLine) {
    const struct {
        Alert alert;
        const char* heading;
        const char* detail;
        const char* line;
    } cases[] = {
        {Alert::cannotSave("/home/me/a.lumivex", "a.lumivex",
                           "the document has no content to save, so nothing was written"),
         "The document \u201ca.lumivex\u201d could not be saved.",
         "The document has no content to save, so nothing was written.",
         "cannot save \"/home/me/a.lumivex\": the document has no content to save, so nothing "
         "was written"},
        {Alert::cannotOpen("/tmp/pipe", "pipe", "Is a FIFO, not a regular file"),
         "The document \u201cpipe\u201d could not be opened.", "Is a FIFO, not a regular file.",
         "cannot open \"/tmp/pipe\": Is a FIFO, not a regular file"},
        {Alert::cannotOpen("sftp://host/x", "x", "it is not a local file"),
         "The document \u201cx\u201d could not be opened.", "It is not a local file.",
         "cannot open \"sftp://host/x\": it is not a local file"},
        {Alert::cannotOpen("/tmp/caf\xe9\x1b[2J", "caf\uFFFD\x1b[2J", "No such file or directory"),
         "The document \u201ccaf\uFFFD\x1b[2J\u201d could not be opened.",
         "No such file or directory.",
         "cannot open \"/tmp/caf\\xe9\\x1b[2J\": No such file or directory"},
        {Alert::cannotCreate("a LumivexDocument could not be created"),
         "A new document could not be created.", "A LumivexDocument could not be created.",
         "cannot create a new document: a LumivexDocument could not be created"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.alert.heading, c.heading);
        EXPECT_EQ(c.alert.detail, c.detail);
        EXPECT_EQ(c.alert.line, c.line);
    }
}

TEST(AlertTest, AReasonBecomesOneSentence) {
    const struct {
        const char* reason;
        const char* sentence;
    } cases[] = {{"no document type takes it", "No document type takes it."},
                 {"Done.", "Done."},
                 {"is it?", "Is it?"},
                 {"\u201cquoted\u201d", "\u201cquoted\u201d."},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(sentence(c.reason), c.sentence) << c.reason;
}

}  // namespace

}  // namespace kit::test
