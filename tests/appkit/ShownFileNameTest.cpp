#include <gtest/gtest.h>

#include "platform/appkit/gtk/ShownFileName.h"

namespace kit::test {

namespace {

// The toolkit takes only UTF-8: a name that is not is replaced where it is not, never passed
// on. (GLib reads the file system's encoding once a process, so the program's own test tries
// another one.)
TEST(ShownFileNameTest, IsTheLastComponentInUtf8) {
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"/home/me/a.lumivex", "a.lumivex"},
        {"/home/me/caf\u00e9.lumivex", "caf\u00e9.lumivex"},
        {"/home/me/caf\xe9.lumivex", "caf\uFFFD.lumivex"},
        {"relative\xff\xfe", "relative\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownFileName(c.file), c.shown) << c.file;
}

}  // namespace

}  // namespace kit::test
