#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/appkit/NSScreen.h"
#include "platform/foundation/KeyFile.h"
#include "platform/screensaver/SaverBundle.h"
#include "tests/platform/probe/ProbeView.h"
#include "tests/support/RecordedPass.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace fs = std::filesystem;

namespace {

const fs::path savers = KIT_TEST_SAVER_DIR;

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(SaverBundle, CreatesViewsOfThePrincipalClassThatOutliveTheBundleObject) {
    SaverViewPointer view;
    {
        const SaverBundle bundle = required(SaverBundle::load(savers / "probe.saver"));
        EXPECT_EQ(bundle.description().principalClass, "ProbeView");
        EXPECT_EQ(bundle.description().module, "probe");
        EXPECT_EQ(bundle.description().name, "probe");
        view = bundle.makeView(NSMakeRect(0, 0, 320, 200), true);
    }
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isPreview());
    EXPECT_EQ(view->animationTimeInterval(), 1.0 / 60) << "the probe's own initialiser ran";
    // Its code lives in the module, which must still be loaded for these calls.
    view->startAnimation();
    view->animateOneFrame();
    view->stopAnimation();
    EXPECT_EQ(recordedPass(*view, view->bounds()),
              "{\"pass\":0,\"time\":0,\"rect\":[0,0,320,200],\"ops\":[[\"color\",0,0,0,1],"
              "[\"fillRect\",0,0,320,200],[\"color\",0,1,1,1],[\"fillRect\",1,0,1,1]]}\n");
    view.reset();
}

TEST(SaverBundle, ItsViewsSeeTheScreensThatTheHostInstalls) {
    const SaverBundle bundle = required(SaverBundle::load(savers / "probe.saver"));
    const SaverViewPointer view = bundle.makeView(NSMakeRect(0, 0, 320, 200), false);
    ASSERT_TRUE(view);
    const auto& probe = static_cast<const ProbeView&>(*view);
    EXPECT_EQ(probe.surroundings(), "frame 0,0,320,200 screens");
    {
        const ScopedOverride<NSScreen::Source> screens(
            std::vector<NSRect>{NSMakeRect(0, 0, 640, 480), NSMakeRect(640, 0, 800, 600)});
        EXPECT_EQ(probe.surroundings(), "frame 0,0,320,200 screens 0,0,640,480 640,0,800,600");
    }
    EXPECT_EQ(probe.surroundings(), "frame 0,0,320,200 screens");
}

// A host that offers a saver's settings asks the view it made through the bundle, as a
// settings panel asks its preview. No saver of ours has any: the probe leaves both
// questions to the base view, the savers handle them themselves.
TEST(SaverBundle, NoSaverOffersAConfigureSheetBeforeOrAfterAnimating) {
    const fs::path built = KIT_SAVER_BUILD_DIR;
    for (const fs::path& directory :
         {savers / "probe.saver", built / "mirvane.saver", built / "quenridge.saver"}) {
        const SaverBundle bundle = required(SaverBundle::load(directory));
        for (const bool isPreview : {true, false}) {
            SCOPED_TRACE(directory.filename().string() + (isPreview ? " preview" : ""));
            const SaverViewPointer view = bundle.makeView(NSMakeRect(0, 0, 320, 200), isPreview);
            ASSERT_TRUE(view);
            EXPECT_FALSE(view->hasConfigureSheet());
            EXPECT_EQ(view->configureSheet(), nullptr);
            view->startAnimation();
            view->animateOneFrame();
            view->stopAnimation();
            EXPECT_FALSE(view->hasConfigureSheet()) << "once animated";
            EXPECT_EQ(view->configureSheet(), nullptr) << "once animated";
        }
    }
}

TEST(SaverBundle, MakesNoViewWhenThePrincipalClassRefusesToInitialise) {
    const ScratchDirectory scratch;
    const fs::path bundle = scratch / "refusing.saver";
    fs::create_directory(bundle);
    fs::copy_file(savers / "probe.saver" / "probe.so", bundle / "probe.so");
    write(bundle / "saver.info", "[Saver]\nModule=probe\nPrincipalClass=RefusingView\nName=R\n");
    EXPECT_FALSE(required(SaverBundle::load(bundle)).makeView(NSMakeRect(0, 0, 10, 10), false));
}

// Each case builds a bundle directory in a scratch folder and expects loading to fail with a
// message holding `expected` (the rest of it is the system's own wording).
struct Broken {
    const char* name;
    const char* description;  // nullptr: no description file
    const char* library;      // the library copied in as lib.so, from the test savers; or none
    const char* expected;
};

void PrintTo(const Broken& c, std::ostream* out) {
    *out << c.name;
}

class BrokenBundle : public ::testing::TestWithParam<Broken> {};

// A description of the probe's class in the library lib.so.
constexpr const char* probeInfo = "[Saver]\nModule=lib\nPrincipalClass=ProbeView\nName=Probe\n";

TEST_P(BrokenBundle, IsRefusedWithOneLine) {
    const Broken& c = GetParam();
    const ScratchDirectory scratch;
    const fs::path bundle = scratch / "broken.saver";
    fs::create_directory(bundle);
    if (c.description) write(bundle / "saver.info", c.description);
    if (c.library) fs::copy_file(savers / c.library, bundle / "lib.so");
    const Result<SaverBundle> loaded = SaverBundle::load(bundle);
    ASSERT_FALSE(loaded) << "loaded";
    const std::string& message = loaded.error().message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_NE(message.find("broken.saver"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBundle,
    ::testing::Values(
        Broken{"NoDescription", nullptr, "probe.saver/probe.so", "no bundle description"},
        Broken{"MalformedDescription", "[Saver]\nPrincipalClass ProbeView\n",
               "probe.saver/probe.so",
               "saver.info: line 2: Key file contains line \u201cPrincipalClass ProbeView\u201d"},
        Broken{"NoLibrary", probeInfo, nullptr, "lib.so"},
        Broken{"LibraryIsNoSharedObject", probeInfo, "probe.saver/saver.info", "lib.so"},
        Broken{"NotAModule", probeInfo, "notamodule.saver/notamodule.so",
               "lib.so: not a saver module"},
        Broken{"WrongInterfaceVersion", probeInfo, "wrongversion.saver/wrongversion.so",
               "lib.so: saver interface version 9999, this host needs 1"},
        Broken{"UnknownClass", "[Saver]\nModule=lib\nPrincipalClass=QuenridgeView\nName=Q\n",
               "probe.saver/probe.so", "lib.so: no class \"QuenridgeView\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The host runs a module's code as its own: a link to a library outside the bundle, or a
// module or bundle folder that others may change, was loaded, its constructors run before
// anything looked at it.
TEST(SaverBundle, AModuleFromOutsideOrThatOthersMayChangeIsRefusedUnloaded) {
    const fs::path notAModule = savers / "notamodule.saver" / "notamodule.so";
    struct Case {
        const char* name;
        std::function<void(const fs::path& bundle)> setUp;  // makes lib.so, a copy or a link
        const char* refusal;                                // nullptr: loads
    };
    const auto copied = [&](fs::perms added, bool toFolder) {
        return [=](const fs::path& bundle) {
            fs::copy_file(notAModule, bundle / "lib.so");
            fs::permissions(toFolder ? bundle : bundle / "lib.so", added, fs::perm_options::add);
        };
    };
    const Case cases[] = {
        {"a link to a library outside",
         [&](const fs::path& bundle) { fs::create_symlink(notAModule, bundle / "lib.so"); },
         ", outside the bundle"},
        {"a module that its group may write", copied(fs::perms::group_write, false),
         "lib.so: its group or others may write to it (mode 0"},
        {"a module that others may write", copied(fs::perms::others_write, false),
         "lib.so: its group or others may write to it (mode 0"},
        {"a bundle folder that its group may write", copied(fs::perms::group_write, true),
         "broken.saver: its group or others may write to it (mode 0"},
        {"a bundle folder that others may write", copied(fs::perms::others_write, true),
         "broken.saver: its group or others may write to it (mode 0"},
        {"a link to a module inside",
         [&](const fs::path& bundle) {
             fs::create_directory(bundle / "modules");
             fs::copy_file(savers / "probe.saver" / "probe.so", bundle / "modules/probe.so");
             fs::create_symlink("modules/probe.so", bundle / "lib.so");
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDirectory scratch;
        const fs::path bundle = scratch / "broken.saver";
        fs::create_directory(bundle);
        write(bundle / "saver.info", probeInfo);
        c.setUp(bundle);
        unsetenv("KIT_TEST_NOT_A_MODULE_LOADED");
        const Result<SaverBundle> loaded = SaverBundle::load(bundle);
        EXPECT_EQ(getenv("KIT_TEST_NOT_A_MODULE_LOADED"), nullptr) << "its constructor ran";
        if (!c.refusal) {
            EXPECT_TRUE(loaded) << errorMessage(loaded);
            continue;
        }
        ASSERT_FALSE(loaded) << "loaded";
        const std::string& message = loaded.error().message;
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// A sparse description of 4 GiB was read whole, 8 GB resident, before it was refused.
TEST(SaverBundle, ADescriptionLargerThanTheLimitIsRefusedUnread) {
    const ScratchDirectory scratch;
    const fs::path bundle = scratch / "large.saver";
    fs::create_directory(bundle);
    fs::copy_file(savers / "probe.saver" / "probe.so", bundle / "lib.so");
    std::string atTheLimit = probeInfo;
    atTheLimit.resize(KeyFile::maximumSize, '#');
    write(bundle / "saver.info", atTheLimit);
    EXPECT_TRUE(SaverBundle::load(bundle)) << "a comment fills it up to the limit";
    for (const std::uintmax_t size :
         {std::uintmax_t{KeyFile::maximumSize} + 1, std::uintmax_t{4} << 30}) {
        fs::resize_file(bundle / "saver.info", size);
        EXPECT_EQ(errorMessage(SaverBundle::load(bundle)),
                  (bundle / "saver.info").string() + ": " + KeyFile::tooLarge)
            << size;
    }
}

TEST(SaverBundle, LocatesNamesInTheFirstFolderThatHasThemAndTakesPathsAsGiven) {
    const ScratchDirectory scratch;
    fs::create_directories(scratch / "first/other.saver");
    fs::create_directories(scratch / "second/probe.saver");
    fs::create_directories(scratch / "second/other.saver");
    const std::vector<fs::path> folders = {scratch / "first", scratch / "second"};

    EXPECT_EQ(required(SaverBundle::locate("probe", folders)), scratch / "second/probe.saver");
    EXPECT_EQ(required(SaverBundle::locate("other", folders)), scratch / "first/other.saver");
    const std::string path = (scratch / "second/probe.saver").string();
    EXPECT_EQ(required(SaverBundle::locate(path, {})), path);

    for (const std::string missing : {"nothing", "", "nothing.saver", "./second/probe"}) {
        EXPECT_FALSE(SaverBundle::locate(missing, folders)) << missing;
    }
}

}  // namespace

}  // namespace kit::test
