#include <gtest/gtest.h>

#include <fstream>

#include "platform/appkit/NSDocumentController.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

// What the test classes saw, in the order it happened.
std::vector<std::string> events;

class ProbeView : public NSView {
  public:
    bool initWithFrame(NSRect frame) override {
        if (!NSView::initWithFrame(frame)) return false;
        events.push_back("view " + std::to_string(static_cast<int>(frame.size.width)) + "x" +
                         std::to_string(static_cast<int>(frame.size.height)));
        return true;
    }
};

class FailingView : public NSView {
  public:
    bool initWithFrame(NSRect) override { return false; }
};

// A document that names the window description its class is registered for.
template <const char* nib>
class ProbeDocument : public NSDocument {
  public:
    std::string windowNibName() override { return nib; }
    void windowControllerDidLoadNib(NSWindowController& controller) override {
        NSDocument::windowControllerDidLoadNib(controller);
        events.push_back(std::string("loaded ") + (controller.contentView() ? "with" : "without") +
                         " a view");
    }
    bool loadDataRepresentation(NSDataView data, const std::string& ofType) override {
        events.push_back("read " + std::to_string(data.size()) + " bytes as " + ofType);
        return true;
    }
};

class RefusingDocument : public NSDocument {
  public:
    bool init() override { return false; }
};

constexpr char good[] = "Good", missing[] = "Missing", malformed[] = "Malformed",
               unknownView[] = "UnknownView", failingView[] = "FailingView";

class DocumentControllerTest : public ::testing::Test {
  protected:
    DocumentControllerTest() {
        events.clear();
        bundle.addResource("Good", "[Window]\nWidth=480\nHeight=420\nContentViewClass=ProbeView");
        bundle.addResource("Malformed",
                           "[Window]\nWidth=wide\nHeight=420\nContentViewClass=ProbeView");
        bundle.addResource("UnknownView",
                           "[Window]\nWidth=1\nHeight=1\nContentViewClass=NoSuchView");
        bundle.addResource("FailingView",
                           "[Window]\nWidth=1\nHeight=1\nContentViewClass=FailingView");
        bundle.addViewClass<ProbeView>("ProbeView");
        bundle.addViewClass<FailingView>("FailingView");
        bundle.addDocumentClass<ProbeDocument<good>>("GoodDocument");
        bundle.addDocumentClass<ProbeDocument<missing>>("MissingNibDocument");
        bundle.addDocumentClass<ProbeDocument<malformed>>("MalformedNibDocument");
        bundle.addDocumentClass<ProbeDocument<unknownView>>("UnknownViewDocument");
        bundle.addDocumentClass<ProbeDocument<failingView>>("FailingViewDocument");
        bundle.addDocumentClass<RefusingDocument>("RefusingDocument");
    }

    // An application whose documents of extension `extension` are of class `documentClass`.
    static ApplicationDescription application(const std::string& documentClass) {
        return required(ApplicationDescription::parse(
            "[Application]\nId=org.example.Test\nName=Test\n"
            "[Document Type own]\nName=Own\nExtensions=own\nRole=Editor\nClass=" +
            documentClass +
            "\n"
            "[Document Type any]\nName=Any\nExtensions=*\nRole=Viewer\nClass=" +
            documentClass + "\n"));
    }

    ScratchDirectory dir;
    NSBundle bundle;
};

TEST_F(DocumentControllerTest, AnUntitledDocumentGetsItsWindowAndViewFromTheDescription) {
    const ApplicationDescription description = application("GoodDocument");
    OpenedDocument opened =
        required(NSDocumentController(description, bundle).openUntitledDocument());
    EXPECT_EQ(opened.document->displayName(), "Untitled");
    EXPECT_EQ(opened.document->fileType(), "Own");
    EXPECT_EQ(&opened.windowController->document(), opened.document.get());
    EXPECT_EQ(opened.windowController->windowDescription().width, 480);
    ASSERT_NE(dynamic_cast<ProbeView*>(opened.windowController->contentView()), nullptr);
    EXPECT_EQ(opened.windowController->contentView()->bounds(), NSMakeRect(0, 0, 480, 420));
    EXPECT_EQ(events, (std::vector<std::string>{"view 480x420", "loaded with a view"}));

    const std::unique_ptr<NSView> taken = opened.windowController->takeContentView();
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(opened.windowController->contentView(), nullptr);
}

TEST_F(DocumentControllerTest, AFileIsReadAsItsTypeBeforeItsWindowLoads) {
    const ApplicationDescription description = application("GoodDocument");
    const NSDocumentController controller(description, bundle);
    std::ofstream(dir / "a.own") << "12345";
    std::ofstream(dir / "b.txt") << "";
    for (const char* name : {"a.own", "b.txt"}) {
        const auto result = controller.openDocumentWithContentsOfFile(dir / name);
        ASSERT_TRUE(result) << name << ": " << result.error().message;
        EXPECT_EQ(result->document->displayName(), name);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"read 5 bytes as Own", "view 480x420",
                                                "loaded with a view", "read 0 bytes as Any",
                                                "view 480x420", "loaded with a view"}));
}

TEST_F(DocumentControllerTest, AFileThatCannotBeOpenedMakesNoWindow) {
    const ApplicationDescription description = application("GoodDocument");
    EXPECT_EQ(
        errorMessage(
            NSDocumentController(description, bundle).openDocumentWithContentsOfFile(dir.path())),
        "Is a directory");
    EXPECT_TRUE(events.empty()) << "no view was created";

    const ApplicationDescription ownOnly = required(ApplicationDescription::parse(
        "[Application]\nId=a.b\nName=B\n"
        "[Document Type t]\nName=T\nExtensions=t\nRole=Editor\nClass=GoodDocument"));
    EXPECT_EQ(
        errorMessage(NSDocumentController(ownOnly, bundle).openDocumentWithContentsOfFile("x.u")),
        "no document type takes it");
}

TEST_F(DocumentControllerTest, UntitledDocumentsTakeTheLowestNumberNoOpenOneHas) {
    const ApplicationDescription description = application("GoodDocument");
    NSDocumentController controller(description, bundle);
    std::vector<OpenedDocument> open;
    const auto openUntitled = [&] {
        open.push_back(required(controller.openUntitledDocument()));
        controller.addDocument(*open.back().document);
        return open.back().document->displayName();
    };
    EXPECT_EQ(openUntitled(), "Untitled");
    EXPECT_EQ(openUntitled(), "Untitled 2");
    EXPECT_EQ(openUntitled(), "Untitled 3");
    controller.removeDocument(*open[1].document);
    EXPECT_EQ(openUntitled(), "Untitled 2") << "a closed document's number is free again";

    // A document with a file holds no number.
    std::ofstream(dir / "a.own") << "";
    const OpenedDocument file = required(controller.openDocumentWithContentsOfFile(dir / "a.own"));
    controller.addDocument(*file.document);
    controller.removeDocument(*open[0].document);
    EXPECT_EQ(openUntitled(), "Untitled");
    EXPECT_EQ(openUntitled(), "Untitled 4");
}

TEST_F(DocumentControllerTest, FindsTheOpenDocumentOfAFileHoweverTheFileIsNamed) {
    const ApplicationDescription description = application("GoodDocument");
    NSDocumentController controller(description, bundle);
    std::filesystem::create_directory(dir / "sub");
    std::ofstream(dir / "a.own") << "";
    std::ofstream(dir / "b.own") << "";
    std::filesystem::create_symlink(dir / "a.own", dir / "link.own");
    std::filesystem::create_hard_link(dir / "a.own", dir / "hard.own");
    const OpenedDocument opened =
        required(controller.openDocumentWithContentsOfFile(dir / "a.own"));
    const OpenedDocument untitled = required(controller.openUntitledDocument());
    const NSDocument* a = opened.document.get();
    controller.addDocument(*a);
    controller.addDocument(*untitled.document);

    for (const auto& name :
         {dir / "a.own", dir / "sub" / ".." / "a.own", dir / "link.own", dir / "hard.own"}) {
        EXPECT_EQ(controller.documentForFile(name), a) << name;
    }
    for (const auto& name : {dir / "b.own", dir / "missing.own", std::filesystem::path()}) {
        EXPECT_EQ(controller.documentForFile(name), nullptr) << name;
    }
    controller.removeDocument(*a);
    EXPECT_EQ(controller.documentForFile(dir / "a.own"), nullptr);
}

TEST_F(DocumentControllerTest, WhatTheDescriptionsCannotBuildIsAnError) {
    const struct {
        const char* documentClass;
        const char* error;
    } cases[] = {
        {"NoSuchDocument", "the document type \"Own\" names an unknown class \"NoSuchDocument\""},
        {"RefusingDocument", "a RefusingDocument could not be created"},
        {"MissingNibDocument", "there is no window description \"Missing\""},
        {"MalformedNibDocument",
         "the window description \"Malformed\" is malformed: line 2: Width must be a whole "
         "number from 1 to 100000, not \u201cwide\u201d"},
        {"UnknownViewDocument",
         "the window description \"UnknownView\" names an unknown view class \"NoSuchView\""},
        {"FailingViewDocument", "a FailingView could not be created"},
    };
    for (const auto& c : cases) {
        const ApplicationDescription description = application(c.documentClass);
        EXPECT_EQ(errorMessage(NSDocumentController(description, bundle).openUntitledDocument()),
                  c.error)
            << c.documentClass;
    }
    EXPECT_TRUE(events.empty()) << "no window was loaded";
}

}  // namespace

}  // namespace kit::test
