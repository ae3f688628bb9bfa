#include <gtest/gtest.h>

#include "platform/appkit/ApplicationDescription.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

constexpr const char* application =
    "application id=org.example.App name=App\n"
    "document-type name=Viewer extensions=png,jpg role=viewer class=PictureDocument\n"
    "document-type name=Own extensions=own role=editor class=OwnDocument\n"
    "document-type name=Any extensions=* role=viewer class=OwnDocument\n"
    "menu title=_File\n"
    "item label=_New action=new shortcut=Ctrl+N\n"
    "item label=_Quit action=quit\n";

TEST(ApplicationDescriptionTest, ReadsIdentityTypesAndMenus) {
    const ApplicationDescription description = required(ApplicationDescription::parse(application));
    EXPECT_EQ(description.identifier, "org.example.App");
    EXPECT_EQ(description.name, "App");
    ASSERT_EQ(description.documentTypes.size(), 3u);
    EXPECT_EQ(description.documentTypes[0].extensions, (std::vector<std::string>{"png", "jpg"}));
    EXPECT_EQ(description.typeForNewDocument().name, "Own") << "the first editor type";
    ASSERT_EQ(description.menus.size(), 1u);
    EXPECT_EQ(description.menus[0].title, "_File");
    ASSERT_EQ(description.menus[0].items.size(), 2u);
    EXPECT_EQ(description.menus[0].items[0].shortcut, "Ctrl+N");
    EXPECT_EQ(description.menus[0].items[1].action, "quit");
    EXPECT_EQ(description.menus[0].items[1].shortcut, "");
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
    const ApplicationDescription withoutAny = required(ApplicationDescription::parse(
        "application id=a.b name=B\ndocument-type name=T extensions=t role=editor class=D"));
    EXPECT_EQ(withoutAny.typeForFile("x.u"), nullptr);
}

TEST(ApplicationDescriptionTest, RejectsWhatTheShellCannotServe) {
    for (const char* text : {
             "application id=a.b name=B",  // no editor type
             "application id=a.b name=B\ndocument-type name=T extensions=t role=viewer class=D",
             "application id=a.b name=B\ndocument-type name=T extensions=t role=owner class=D",
             "application id=a.b name=B\ndocument-type name=T extensions=t role=editor",
             "document-type name=T extensions=t role=editor class=D",  // before the application
             "application id=a.b name=B\ndocument-type name=T extensions=t role=editor class=D\n"
             "item label=New action=new",  // an item outside a menu
             "application id=a.b name=B\ndocument-type name=T extensions=t role=editor class=D\n"
             "menu title=File\nitem label=Print action=print",
         }) {
        EXPECT_FALSE(ApplicationDescription::parse(text)) << text;
    }
}

}  // namespace

}  // namespace kit::test
