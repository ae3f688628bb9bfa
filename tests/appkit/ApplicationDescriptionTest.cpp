#include <gtest/gtest.h>

#include "platform/appkit/ApplicationDescription.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

constexpr const char* application =
    "[Application]\n"
    "Id=org.example.App\n"
    "Name=App\n"
    "Version=2.1\n"
    "Copyright=\u00a9 2026 the makers\n"
    "Authors=One Maker;Another Maker\n"
    "Menus=MainMenu\n"
    "X-Vendor-Extra=ignored\n"
    "\n"
    "[Document Type picture]\n"
    "Name=Viewer\n"
    "Extensions=png;jpg;\n"
    "Role=Viewer\n"
    "Class=PictureDocument\n"
    "[Document Type own]\n"
    "Name=Own\n"
    "Extensions=own\n"
    "Role=Editor\n"
    "Class=OwnDocument\n"
    "[Document Type any]\n"
    "Name=Any\n"
    "Extensions=*;\n"
    "Role=Viewer\n"
    "Class=OwnDocument\n";

// The smallest description the shell serves, with `more` after it.
std::string minimal(const std::string& more = "") {
    return "[Application]\nId=a.b\nName=B\n[Document Type t]\nName=T\nExtensions=t;\n"
           "Role=Editor\nClass=D\n" +
           more;
}

TEST(ApplicationDescriptionTest, ReadsIdentityCreditsTypesInTheirOrderAndTheMenus) {
    const ApplicationDescription description = required(ApplicationDescription::parse(application));
    EXPECT_EQ(description.identifier, "org.example.App");
    EXPECT_EQ(description.name, "App");
    EXPECT_EQ(description.version, "2.1");
    EXPECT_EQ(description.summary, "") << "optional";
    EXPECT_EQ(description.copyright, "\u00a9 2026 the makers");
    EXPECT_EQ(description.authors, (std::vector<std::string>{"One Maker", "Another Maker"}));
    EXPECT_TRUE(required(ApplicationDescription::parse(minimal())).authors.empty()) << "optional";
    EXPECT_EQ(description.menus, "MainMenu");
    ASSERT_EQ(description.documentTypes.size(), 3u);
    EXPECT_EQ(description.documentTypes[0].extensions, (std::vector<std::string>{"png", "jpg"}));
    EXPECT_EQ(description.documentTypes[1].extensions, (std::vector<std::string>{"own"}))
        << "a list's last ';' may be left out";
    EXPECT_EQ(description.typeForNewDocument().name, "Own") << "the first editor type";
}

TEST(ApplicationDescriptionTest, AFileTakesTheFirstTypeThatServesItsName) {
    const ApplicationDescription description = required(ApplicationDescription::parse(application));
    const struct {
        const char* file;
        const char* type;
    } cases[] = {{"/a/b.jpg", "Viewer"}, {"x.own", "Own"}, {"x.own.txt", "Any"},
                 {"README", "Any"},      {".own", "Any"},  {"dir.png/x", "Any"},
                 {"x.PNG", "Any"},       {"x.", "Any"}};
    for (const auto& c : cases) {
        const DocumentTypeDescription* type = description.typeForFile(c.file);
        ASSERT_TRUE(type) << c.file;
        EXPECT_EQ(type->name, c.type) << c.file;
    }
    EXPECT_EQ(required(ApplicationDescription::parse(minimal())).typeForFile("x.u"), nullptr);
}

TEST(ApplicationDescriptionTest, RejectsWhatTheShellCannotServeNamingTheLine) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"[Application]\nId=a.b\nName=B\n", "an application description needs an editor type"},
        {"[Application]\nId=a.b\nName=B\n[Document Type t]\nName=T\nExtensions=t\nRole=Viewer\n"
         "Class=D\n",
         "an application description needs an editor type"},
        {minimal("[Document Type u]\nName=U\nExtensions=u\nRole=Owner\nClass=D\n"),
         "line 12: a role is Editor or Viewer, not \u201cOwner\u201d"},
        {minimal("[Document Type u]\nName=U\nExtensions=u\nRole=Editor\n"),
         "Key file does not have key \u201cClass\u201d in group \u201cDocument Type u\u201d"},
        {"[Application]\nName=B\n",
         "Key file does not have key \u201cId\u201d in group \u201cApplication\u201d"},
        {"[Document Type t]\nName=T\n", "Key file does not have group \u201cApplication\u201d"},
        {minimal("[Menu File]\nItem=New\n"), "line 9: unknown group \u201cMenu File\u201d"},
        {minimal().replace(minimal().find("Name=B"), 6, "Nmae=B"),
         "line 3: unknown key \u201cNmae\u201d in group \u201cApplication\u201d"},
        {"application id=a.b name=B\n",
         "line 1: Key file does not start with a group"},  // the kit's former format
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(ApplicationDescription::parse(c.text)), c.message) << c.text;
    }
}

}  // namespace

}  // namespace kit::test
