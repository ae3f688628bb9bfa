#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "Lumivex/LumivexDocument.h"
#include "Lumivex/LumivexView.h"
#include "platform/appkit/ApplicationDescription.h"
#include "platform/appkit/NSDocumentController.h"
#include "platform/appkit/gtk/MenuBar.h"
#include "polygons/ReferencePolygon.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

TEST(LumivexDocumentTest, HasNoContentToSaveForAnyType) {
    auto document = NSDocument::make<LumivexDocument>();
    ASSERT_TRUE(document);
    for (const char* type : {"Lumivex document", "Any file", "", "public.data", "no such type"}) {
        EXPECT_EQ(document->dataRepresentationOfType(type), std::nullopt) << '"' << type << '"';
    }
}

// Memory that may not be touched: a document that reads what it is given crashes on it.
class UntouchablePages {
  public:
    explicit UntouchablePages(std::size_t size)
        : size_(size),
          address_(mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~UntouchablePages() { munmap(address_, size_); }
    UntouchablePages(const UntouchablePages&) = delete;
    UntouchablePages& operator=(const UntouchablePages&) = delete;
    NSDataView bytes() const { return {static_cast<const std::byte*>(address_), size_}; }

  private:
    std::size_t size_;
    void* address_;
};

TEST(LumivexDocumentTest, AcceptsAnyDataOfAnyTypeWithoutReadingIt) {
    const UntouchablePages untouchable(std::size_t{64} << 20);
    ASSERT_NE(untouchable.bytes().data(), MAP_FAILED);
    const std::string text("text\0with a zero", 16);
    const NSDataView data[] = {
        {},
        {reinterpret_cast<const std::byte*>(text.data()), text.size()},
        untouchable.bytes(),
    };
    auto document = NSDocument::make<LumivexDocument>();
    for (const NSDataView& bytes : data) {
        for (const char* type : {"Lumivex document", "Any file", ""}) {
            EXPECT_TRUE(document->loadDataRepresentation(bytes, type))
                << bytes.size() << " bytes as \"" << type << '"';
        }
    }
    EXPECT_EQ(document->dataRepresentationOfType("Lumivex document"), std::nullopt)
        << "loading does not change the document";
}

// Through the descriptions built into the program, as the shell uses them.
class LumivexDocumentWindowTest : public ::testing::Test {
  protected:
    static ApplicationDescription info() {
        return required(ApplicationDescription::parse(*NSBundle::mainBundle().resource("Info")));
    }
    std::string log() const { return readFile(dir / "Lumivex.txt"); }

    ScratchDirectory dir;
    ScopedCurrentDirectory here{dir.path()};
    const ApplicationDescription description = info();
    const NSDocumentController controller{description, NSBundle::mainBundle()};
};

TEST_F(LumivexDocumentWindowTest, ServesItsOwnTypeAndAnyFileWithFileAndHelpMenus) {
    ASSERT_EQ(description.documentTypes.size(), 2u);
    EXPECT_EQ(description.typeForNewDocument().name, "Lumivex document");
    EXPECT_EQ(description.typeForFile("x.lumivex")->name, "Lumivex document");
    EXPECT_EQ(description.typeForFile("/etc/hostname")->name, "Any file");
    for (const DocumentTypeDescription& type : description.documentTypes) {
        EXPECT_EQ(type.documentClass, "LumivexDocument");
    }
    const auto menus = NSBundle::mainBundle().resource(description.menus);
    ASSERT_TRUE(menus) << description.menus;
    const MenuBar bar = required(MenuBar::load(*menus));
    std::vector<std::string> commands;
    for (const MenuCommand& command : bar.commands()) {
        commands.push_back(command.menu + " " + command.action + " " + command.accelerator);
    }
    EXPECT_EQ(commands, (std::vector<std::string>{
                            "_File app.new <Control>n", "_File app.open <Control>o",
                            "_File win.save <Control>s", "_File win.save-as <Shift><Control>s",
                            "_File win.close <Control>w", "_File app.quit <Control>q",
                            "_Help win.show-help-overlay <Control>question", "_Help app.about "}));
}

TEST_F(LumivexDocumentWindowTest, EveryDocumentGetsAViewThatShowsTheWholePolygonAndLogsIt) {
    std::ofstream(dir / "picture.png") << "not looked at";
    const std::string description = reference_polygon::path().description();
    const std::regex logPattern(
        R"(\d{4}-\d{1,2}-\d{1,2} \d\d:\d\d:\d\d\.\d{3} [+-]\d{4}\npath = )");
    for (const char* file : {"", "picture.png"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove(dir / "Lumivex.txt");
        const auto result = *file ? controller.openDocumentWithContentsOfFile(dir / file)
                                  : controller.openUntitledDocument();
        ASSERT_TRUE(result) << result.error().message;
        const OpenedDocument& opened = *result;
        EXPECT_NE(dynamic_cast<LumivexDocument*>(opened.document.get()), nullptr);
        const auto* view = dynamic_cast<const LumivexView*>(opened.windowController->contentView());
        ASSERT_NE(view, nullptr);
        const NSRect bounds = view->bounds();
        EXPECT_GE(bounds.size.width, 400);
        EXPECT_GE(bounds.size.height, 400);
        const NSRect box = view->polygon().bounds();
        EXPECT_LE(NSMaxX(box), bounds.size.width);
        EXPECT_LE(NSMaxY(box), bounds.size.height);

        const std::string text = log();
        std::smatch header;
        EXPECT_TRUE(
            std::regex_search(text, header, logPattern, std::regex_constants::match_continuous))
            << text;
        EXPECT_EQ(text.substr(header.length()), description);
    }
}

}  // namespace

}  // namespace kit::test
