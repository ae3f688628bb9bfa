#include <gtest/gtest.h>

#include "ApplicationDescription.h"
#include "Description.h"
#include "WindowDescription.h"

namespace {

TEST(DescriptionTest, ReadsKeywordsAndFieldsSkippingCommentsAndBlankLines) {
    const auto records = parseDescription(
        "# a comment\n"
        "\n"
        "window width=480 height=\"48 0\"\r\n"
        "  item label=\"Save _As…\" action=save-as\n"
        "empty\n"
        "tail value=\"\"");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].keyword, "window");
    EXPECT_EQ(records[0].line, 3);
    EXPECT_EQ(records[0].fields,
              (std::map<std::string, std::string>{{"width", "480"}, {"height", "48 0"}}));
    EXPECT_EQ(records[1].field("label"), "Save _As…");
    EXPECT_TRUE(records[2].fields.empty());
    EXPECT_EQ(records[3].field("value"), "");
    EXPECT_EQ(records[3].field("missing", "fallback"), "fallback");
}

TEST(DescriptionTest, RejectsMalformedLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"ok a=1\nitem label=\"open", "line 2: a quoted value does not end"},
        {"item label", "line 1: \"label\" is not a name=value field"},
        {"item =value", "line 1: \"=value\" is not a name=value field"},
        {"item a=1 a=2", "line 1: the field \"a\" is given twice"},
    };
    for (const auto& c : cases) {
        try {
            parseDescription(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const DescriptionError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(DescriptionTest, DimensionsAreWholePositiveNumbers) {
    for (const char* bad : {"0", "-4", "4.5", "12px", "", "100001"}) {
        const auto records = parseDescription(std::string("window width=\"") + bad + "\"");
        EXPECT_THROW(records[0].dimension("width"), DescriptionError) << bad;
    }
    EXPECT_EQ(parseDescription("window width=100000")[0].dimension("width"), 100000);
    EXPECT_THROW(parseDescription("window")[0].dimension("width"), DescriptionError);
}

TEST(WindowDescriptionTest, GivesTheContentSizeAndTheViewClass) {
    const WindowDescription description =
        WindowDescription::parse("window width=480 height=400\ncontent-view class=SomeView\n");
    EXPECT_EQ(description.width, 480);
    EXPECT_EQ(description.height, 400);
    EXPECT_EQ(description.contentViewClass, "SomeView");
}

TEST(WindowDescriptionTest, NeedsOneWindowThenOneContentView) {
    for (const char* text :
         {"", "window width=1 height=1", "content-view class=V\nwindow width=1 height=1",
          "window width=1 height=1\ncontent-view class=V\ncontent-view class=W",
          "window width=1 height=1\nbutton\ncontent-view class=V",
          "window width=1 height=1\ncontent-view"}) {
        EXPECT_THROW(WindowDescription::parse(text), DescriptionError) << text;
    }
}

constexpr const char* application =
    "application id=org.example.App name=App\n"
    "document-type name=Viewer extensions=png,jpg role=viewer class=PictureDocument\n"
    "document-type name=Own extensions=own role=editor class=OwnDocument\n"
    "document-type name=Any extensions=* role=viewer class=OwnDocument\n"
    "menu title=_File\n"
    "item label=_New action=new shortcut=Ctrl+N\n"
    "item label=_Quit action=quit\n";

TEST(ApplicationDescriptionTest, ReadsIdentityTypesAndMenus) {
    const ApplicationDescription description = ApplicationDescription::parse(application);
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
    const ApplicationDescription description = ApplicationDescription::parse(application);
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
    const ApplicationDescription withoutAny = ApplicationDescription::parse(
        "application id=a.b name=B\ndocument-type name=T extensions=t role=editor class=D");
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
        EXPECT_THROW(ApplicationDescription::parse(text), DescriptionError) << text;
    }
}

}  // namespace
