// End-to-end tests of the lumivex program: each test starts an X server and a session bus of
// its own, runs the program in an empty directory and looks at its windows, its files and its
// output. Accessibility is on, as in a desktop session: whatever the program shows reaches
// the accessibility bus too.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <regex>

#include "polygons/ReferencePolygon.h"
#include "tests/support/Eventually.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TextLines.h"
#include "tests/support/VirtualDisplay.h"

namespace kit::test {

namespace {

using namespace std::chrono_literals;

constexpr auto patience = 30s;  // bounds every wait on the program or the server

// The stroke is antialiased: where it covers a pixel only in part, black shows through.
bool isShadeOfCyan(Rgb p) {
    return p.red == 0 && p.green == p.blue && p.green > 0;
}
// A pixel that the stroke covers at least a quarter.
bool isCyan(Rgb p) {
    return isShadeOfCyan(p) && p.green >= 64;
}
bool isBlack(Rgb p) {
    return p == Rgb{};
}

// The environment of a desktop session on our server and bus alone: no Wayland, the
// toolkit's own accessibility, and a home of its own.
SubprocessOptions sessionOn(const std::string& display, const SessionBus& bus,
                            const ScratchDirectory& home, const std::filesystem::path& work) {
    SubprocessOptions options;
    options.environment = {{"DISPLAY", display},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"GDK_BACKEND", "x11"},
                           {"GSK_RENDERER", "cairo"},
                           {"GTK_A11Y", std::nullopt},
                           {"NO_AT_BRIDGE", std::nullopt},
                           {"AT_SPI_BUS_ADDRESS", std::nullopt},
                           {"GSETTINGS_BACKEND", "memory"},
                           {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
                           {"XDG_RUNTIME_DIR", std::nullopt},
                           {"HOME", home.path().string()},
                           {"XDG_CONFIG_HOME", std::nullopt},
                           {"XDG_DATA_HOME", std::nullopt},
                           {"XDG_CACHE_HOME", std::nullopt}};
    options.workingDirectory = work;
    return options;
}

// The lines that the program says itself, leaving out the toolkit's own warnings.
std::vector<std::string> ownLines(const std::string& standardError) {
    std::vector<std::string> own;
    for (const std::string& line : lines(standardError)) {
        if (line.starts_with("lumivex: ")) own.push_back(line);
    }
    return own;
}

class LumivexApp : public ::testing::Test {
  protected:
    void TearDown() override {
        if (!HasFailure()) return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto shot = std::filesystem::temp_directory_path() /
                          (std::string("lumivex-") + test->name() + ".png");
        const Result<RgbImage> screen = display.connection().screenshot();
        if (screen && screen->savePng(shot)) std::cerr << "screen saved as " << shot << "\n";
        if (app) std::cerr << "lumivex's standard error:\n" << app->standardError();
    }

    // Starts lumivex, through `runner` (a program that runs its arguments) if one is given,
    // with the changes to its environment.
    void launch(std::vector<std::string> arguments = {}, int scale = 1,
                const std::vector<std::string>& runner = {},
                const std::map<std::string, std::optional<std::string>>& environment = {}) {
        arguments.insert(arguments.begin(), LUMIVEX_PROGRAM);
        arguments.insert(arguments.begin(), runner.begin(), runner.end());
        SubprocessOptions options = sessionOn(display.name(), bus, home, work.path());
        options.environment["GDK_SCALE"] = std::to_string(scale);
        for (const auto& [name, value] : environment) options.environment[name] = value;
        app = std::make_unique<Subprocess>(arguments, options);
    }

    // Another launch of lumivex in the same session, from `directory`.
    std::unique_ptr<Subprocess> launchAgain(std::vector<std::string> arguments,
                                            const std::filesystem::path& directory) {
        arguments.insert(arguments.begin(), LUMIVEX_PROGRAM);
        return std::make_unique<Subprocess>(arguments,
                                            sessionOn(display.name(), bus, home, directory));
    }

    // The program's document window of that title, once it is on the screen.
    std::optional<TopLevelWindow> documentWindow(const std::string& title) {
        return display.connection().waitForWindow(
            [&](const TopLevelWindow& w) {
                return w.viewable && w.title == title && w.width >= 400 && w.height >= 400;
            },
            patience);
    }

    // The box of cyan pixels in the window, once the window shows the whole polygon.
    std::optional<PixelBox> polygonIn(const TopLevelWindow& window) {
        std::optional<PixelBox> box;
        eventually(patience, [&] {
            box = required(display.connection().screenshot(window.id)).boundingBox(isCyan);
            return box && box->width > 120 && box->height > 120;
        });
        return box;
    }

    // Runs xdotool on our display with the arguments.
    void xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const auto run = display.start(command);
        ASSERT_EQ(run->waitFor(patience), ExitStatus::withCode(0)) << run->standardError();
    }

    // Gives the window the keyboard focus (there is no window manager to do it) and types.
    void press(const TopLevelWindow& window, const std::string& keys) {
        xdotool(
            {"windowfocus", "--sync", std::to_string(window.id), "key", "--clearmodifiers", keys});
    }

    // The dialog of that title, once it is on the screen over the window `owner`.
    std::optional<TopLevelWindow> dialogOver(const TopLevelWindow& owner,
                                             const std::string& title) {
        return display.connection().waitForWindow(
            [&](const TopLevelWindow& w) {
                return w.viewable && w.title == title && w.transientFor == owner.id;
            },
            patience);
    }

    // Where the window lies in the stack, 0 at the bottom; -1 when it is not on the screen.
    int stackPosition(const TopLevelWindow& window) {
        const auto windows = display.connection().topLevelWindows();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].id == window.id && windows[i].viewable) return static_cast<int>(i);
        }
        return -1;
    }

    // The desktop's list of recently used files, as it is written in the session's home.
    std::filesystem::path recentFiles() const {
        return home / ".local" / "share" / "recently-used.xbel";
    }
    static std::string uri(const std::filesystem::path& file) { return "file://" + file.string(); }

    std::size_t viewableWindows() {
        std::size_t n = 0;
        for (const TopLevelWindow& w : display.connection().topLevelWindows()) n += w.viewable;
        return n;
    }

    std::size_t windowsTitled(const std::string& title) {
        std::size_t n = 0;
        for (const TopLevelWindow& w : display.connection().topLevelWindows())
            n += w.viewable && w.title == title;
        return n;
    }

    // The program's own lines on standard error, once there are at least `count`.
    std::vector<std::string> reportedLines(std::size_t count) {
        std::vector<std::string> reported;
        eventually(patience, [&] {
            reported = ownLines(app->standardError());
            return reported.size() >= count;
        });
        return reported;
    }

    std::string log() const { return readFile(work / "Lumivex.txt"); }

    // A log of one timestamp line and the reference polygon's description.
    void expectOneLogEntry() const {
        static const std::regex timestamp(
            R"(\d{4}-\d{1,2}-\d{1,2} \d\d:\d\d:\d\d\.\d{3} [+-]\d{4}\npath = )");
        const std::string text = log();
        std::smatch header;
        ASSERT_TRUE(
            std::regex_search(text, header, timestamp, std::regex_constants::match_continuous))
            << text;
        EXPECT_EQ(text.substr(header.length()), reference_polygon::path().description());
    }

    VirtualDisplay display{1280, 1100};  // room for a window at scale factor 2
    SessionBus bus;
    ScratchDirectory work;
    ScratchDirectory home;
    std::unique_ptr<Subprocess> app;
};

TEST_F(LumivexApp, ShowsThePolygonInCyanOnBlackAndLogsIt) {
    launch();
    const auto window = documentWindow("Untitled");
    ASSERT_TRUE(window) << "no document window appeared";
    const auto box = polygonIn(*window);
    ASSERT_TRUE(box);
    std::cout << "cyan box: " << *box << " in a " << window->width << " x " << window->height
              << " window\n";
    // The polygon spans 127.8 x 131.1 units in the view, whose lower-left corner is the
    // window's: a stroke of width 1 adds a little on each side.
    EXPECT_NEAR(box->width, 129, 2);
    EXPECT_NEAR(box->height, 132, 2);
    EXPECT_NEAR(box->x, 97, 2);
    EXPECT_NEAR(window->height - (box->y + box->height), 225, 2);

    // The view fills the window's bottom 480 x 480 pixels: black wherever the stroke is not.
    const RgbImage shot = required(display.connection().screenshot(window->id));
    const PixelBox view{0, window->height - 480, 480, 480};
    const int black = shot.count(isBlack, view), cyan = shot.count(isShadeOfCyan, view);
    EXPECT_EQ(black + cyan, 480 * 480) << "the view holds only black and cyan";
    EXPECT_GT(cyan, 400) << "the stroke runs all round";
    const PixelBox margin{box->x - 2, box->y - 2, box->width + 4, box->height + 4};
    EXPECT_EQ(shot.count(isShadeOfCyan, margin), cyan) << "no cyan away from the polygon";

    expectOneLogEntry();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 1)
        << "Lumivex.txt is the one file it writes";
}

// No byte may be written: the log fails as on a full disk, silently, and leaves nothing.
TEST_F(LumivexApp, UnderAFileSizeLimitOfNothingTheViewIsMadeAndNoFileIsLeft) {
    launch({}, 1, {"prlimit", "--fsize=0"});
    const auto window = documentWindow("Untitled");
    ASSERT_TRUE(window) << "no document window appeared";
    EXPECT_TRUE(polygonIn(*window));
    EXPECT_FALSE(app->waitFor(0s)) << "the program ended";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    EXPECT_EQ(app->standardError().find("Lumivex"), std::string::npos) << app->standardError();
}

// At scale factor 2 every unit of the view is two pixels, the stroke's width too.
TEST_F(LumivexApp, DrawsAtTheWindowsScaleFactor) {
    launch({}, 2);
    const auto window = documentWindow("Untitled");
    ASSERT_TRUE(window);
    EXPECT_GE(window->width, 960);
    const auto box = polygonIn(*window);
    ASSERT_TRUE(box);
    std::cout << "cyan box at scale 2: " << *box << "\n";
    EXPECT_NEAR(box->width, 258, 3);
    EXPECT_NEAR(box->height, 264, 3);
    EXPECT_NEAR(box->x, 193, 3);
    EXPECT_NEAR(window->height - (box->y + box->height), 450, 3);
}

// The view follows the window's size in its own y-up coordinates: the polygon keeps its
// place above the lower-left corner, and a window too small for it shows what fits.
TEST_F(LumivexApp, ResizingNeitherScalesNorMovesThePolygon) {
    launch();
    const auto window = documentWindow("Untitled");
    ASSERT_TRUE(window);
    const auto before = polygonIn(*window);
    ASSERT_TRUE(before);
    const int belowBefore = window->height - (before->y + before->height);
    const int menuBar = window->height - 480;

    const struct { int width, height; } sizes[] = {{700, 650}, {200, 300}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        xdotool({"windowsize", "--sync", std::to_string(window->id), std::to_string(size.width),
                 std::to_string(size.height)});
        std::optional<PixelBox> box;
        // The polygon's lowest point is where it was above the bottom, and it is cut off
        // at the view's top and right edges when it does not fit.
        const int expectedHeight = std::min(before->height, size.height - menuBar - belowBefore);
        const int expectedWidth = std::min(before->width, size.width - before->x);
        EXPECT_TRUE(eventually(
            patience,
            [&] {
                box = required(display.connection().screenshot(window->id)).boundingBox(isCyan);
                return box && box->height == expectedHeight && box->width == expectedWidth &&
                       size.height - (box->y + box->height) == belowBefore && box->x == before->x;
            }))
            << "polygon " << (box ? *box : PixelBox{}) << ", before " << *before;
    }
}

// New documents are named as the desktop names them: "Untitled", then "Untitled 2", and a
// closed one's number is the next one's.
TEST_F(LumivexApp, EveryNewDocumentGetsANumberedWindowOfItsOwnAndRewritesTheLog) {
    launch();
    const auto first = documentWindow("Untitled");
    ASSERT_TRUE(first && polygonIn(*first));
    std::filesystem::remove(work / "Lumivex.txt");

    press(*first, "ctrl+n");
    const auto second = documentWindow("Untitled 2");
    ASSERT_TRUE(second);
    ASSERT_TRUE(
        eventually(patience, [&] { return std::filesystem::exists(work / "Lumivex.txt"); }));
    expectOneLogEntry();

    press(*first, "ctrl+w");
    ASSERT_TRUE(eventually(patience, [&] { return windowsTitled("Untitled") == 0; }));
    press(*second, "ctrl+n");
    EXPECT_TRUE(documentWindow("Untitled"));
    press(*second, "ctrl+n");
    EXPECT_TRUE(documentWindow("Untitled 3"));
    EXPECT_EQ(windowsTitled("Untitled 2"), 1u);
}

// A file that is open already, however it is named, raises its window; a second window
// would be a second document on the same file.
TEST_F(LumivexApp, AFileThatIsOpenAlreadyRaisesItsWindowInsteadOfOpeningAgain) {
    for (const char* name : {"a.lumivex", "b.txt", "c.txt"}) std::ofstream(work / name) << name;
    std::filesystem::create_symlink(work / "a.lumivex", work / "link.lumivex");
    launch({"a.lumivex", "b.txt", "./a.lumivex", "link.lumivex", "c.txt"});
    const auto a = documentWindow("a.lumivex");
    const auto b = documentWindow("b.txt");
    ASSERT_TRUE(a && b && documentWindow("c.txt"));
    EXPECT_TRUE(eventually(patience, [&] { return stackPosition(*a) > stackPosition(*b); }))
        << "a.lumivex, opened again after b.txt, is raised above it";
    EXPECT_EQ(windowsTitled("a.lumivex"), 1u);
    EXPECT_EQ(windowsTitled("link.lumivex"), 0u);
}

TEST_F(LumivexApp, EveryFileArgumentOpensAsADocumentOfItsOwn) {
    std::ofstream(work / "first.lumivex") << "ignored";
    std::ofstream(work / "second.txt") << "ignored as well";
    launch({"first.lumivex", "second.txt"});
    for (const char* title : {"first.lumivex", "second.txt"}) {
        const auto window = documentWindow(title);
        ASSERT_TRUE(window) << title;
        EXPECT_TRUE(polygonIn(*window)) << title;
    }
    expectOneLogEntry();
}

TEST_F(LumivexApp, WhatIsNotARegularFileIsReportedAndTheOtherWindowsStay) {
    std::ofstream(work / "good.txt") << "content";
    std::filesystem::create_directory(work / "folder");
    ASSERT_EQ(mkfifo((work / "fifo").c_str(), 0600), 0);  // with no writer, a read would block
    launch({"good.txt", "folder", "fifo", "missing"});

    const auto window = documentWindow("good.txt");
    ASSERT_TRUE(window);
    const std::vector<std::string> expected = {
        "lumivex: cannot open \"" + (work / "folder").string() + "\": Is a directory",
        "lumivex: cannot open \"" + (work / "fifo").string() + "\": Is a FIFO, not a regular file",
        "lumivex: cannot open \"" + (work / "missing").string() + "\": No such file or directory"};
    EXPECT_EQ(reportedLines(expected.size()), expected);
    for (const char* name : {"folder", "fifo", "missing"}) {
        EXPECT_TRUE(dialogOver(
            *window, std::string("The document \u201c") + name + "\u201d could not be opened."))
            << name;
    }
    EXPECT_TRUE(polygonIn(*window)) << "the good document's window stays and draws";
    EXPECT_EQ(app->waitFor(0ms), std::nullopt) << "it is still running";

    press(*window, "ctrl+q");
    EXPECT_EQ(app->waitFor(patience), ExitStatus::withCode(0));
}

TEST_F(LumivexApp, SaveWritesNothingAndLeavesTheExistingFileAsItWas) {
    const std::string content("kept\0byte for byte\n", 19);
    std::ofstream(work / "kept.lumivex", std::ios::binary) << content;
    chmod((work / "kept.lumivex").c_str(), 0640);
    const auto modified = std::filesystem::last_write_time(work / "kept.lumivex");
    launch({"kept.lumivex"});
    const auto window = documentWindow("kept.lumivex");
    ASSERT_TRUE(window && polygonIn(*window));

    press(*window, "ctrl+s");
    const std::string error = "lumivex: cannot save \"" + (work / "kept.lumivex").string() +
                              "\": the document has no content to save as \u201cLumivex "
                              "document\u201d, so nothing was written";
    EXPECT_TRUE(eventually(patience, [&] {
        return app->standardError().find(error) != std::string::npos;
    })) << app->standardError();
    EXPECT_TRUE(dialogOver(*window, "The document \u201ckept.lumivex\u201d could not be saved."));
    EXPECT_EQ(readFile(work / "kept.lumivex"), content);
    EXPECT_EQ(std::filesystem::last_write_time(work / "kept.lumivex"), modified);
    EXPECT_EQ(std::filesystem::status(work / "kept.lumivex").permissions(),
              std::filesystem::perms(0640));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 2)
        << "only kept.lumivex and Lumivex.txt";
    EXPECT_EQ(windowsTitled("kept.lumivex"), 1u);
}

// The toolkit takes only UTF-8. A file name in another encoding is shown in the window's title,
// an alert and the recent files as GLib converts it from the file system's encoding, and
// whatever cannot be converted is replaced; the file opens by its own bytes. On the terminal
// every name is quoted, so that none of its bytes moves the cursor or clears the screen.
TEST_F(LumivexApp, ANameInAnotherEncodingIsShownConvertedAndQuotedOnTheTerminal) {
    const struct {
        const char* encoding;  // G_FILENAME_ENCODING, or nothing for UTF-8
        const char* shownCafe;
        const char* shownGone;
    } cases[] = {
        {nullptr, "caf\uFFFD.lumivex", "gon\uFFFD.lumivex"},
        {"ISO-8859-1", "caf\u00e9.lumivex", "gon\u00e9.lumivex"},
    };
    std::ofstream(work / "caf\xe9.lumivex") << "ignored";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding ? c.encoding : "UTF-8");
        std::filesystem::remove(recentFiles());
        launch({"caf\xe9.lumivex", "gon\xe9.lumivex", "d\x1b[2J"}, 1, {},
               {{"G_FILENAME_ENCODING",
                 c.encoding ? std::optional<std::string>(c.encoding) : std::nullopt}});
        const auto window = documentWindow(c.shownCafe);
        ASSERT_TRUE(window) << "no window titled " << c.shownCafe << "; "
                            << (app->waitFor(0s) ? describe(*app->waitFor(0s)) : "running");
        EXPECT_TRUE(polygonIn(*window));
        EXPECT_TRUE(dialogOver(*window, std::string("The document \u201c") + c.shownGone +
                                            "\u201d could not be opened."));
        const std::vector<std::string> expected = {
            "lumivex: cannot open \"" + work.path().string() +
                "/gon\\xe9.lumivex\": No such file or directory",
            "lumivex: cannot open \"" + work.path().string() +
                "/d\\x1b[2J\": No such file or directory"};
        EXPECT_EQ(reportedLines(expected.size()), expected);
        EXPECT_EQ(app->standardError().find('\x1b'), std::string::npos) << app->standardError();
        EXPECT_TRUE(eventually(patience, [&] {
            const std::string recent = readFile(recentFiles());
            return recent.find(uri(work.path()) + "/caf%E9.lumivex") != std::string::npos &&
                   recent.find(std::string("<title>") + c.shownCafe + "</title>") !=
                       std::string::npos;
        })) << readFile(recentFiles());
        press(*window, "ctrl+q");
        EXPECT_EQ(app->waitFor(patience), ExitStatus::withCode(0)) << app->standardError();
    }
}

// Lumivex is one application in a session: a later launch hands what it was asked for to
// the one running and ends. A new view writes its log into the directory of the launch that
// asked for it; a file that is open already raises its window, however the launch named it.
TEST_F(LumivexApp, ALaterLaunchHandsItsWorkToTheRunningOneAndEnds) {
    const ScratchDirectory elsewhere;
    std::ofstream(work / "doc.lumivex") << "ignored";
    std::ofstream(elsewhere / "other.txt") << "ignored";
    launch({"doc.lumivex"});
    const auto doc = documentWindow("doc.lumivex");
    ASSERT_TRUE(doc && polygonIn(*doc));
    const std::string firstLog = log();
    const auto firstLogWritten = std::filesystem::last_write_time(work / "Lumivex.txt");

    const std::string docFromElsewhere =
        std::filesystem::relative(work / "doc.lumivex", elsewhere.path()).string();
    const struct {
        std::vector<std::string> arguments;
        const char* window;  // that comes up, or the one raised
        bool newView;
    } cases[] = {
        {{}, "Untitled", true},
        {{"other.txt"}, "other.txt", true},
        {{docFromElsewhere}, "doc.lumivex", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        std::filesystem::remove(elsewhere / "Lumivex.txt");
        const std::size_t before = viewableWindows();
        auto later = launchAgain(c.arguments, elsewhere.path());
        EXPECT_EQ(later->waitFor(patience), ExitStatus::withCode(0)) << later->standardError();
        EXPECT_EQ(later->standardError(), "");
        const auto window = documentWindow(c.window);
        ASSERT_TRUE(window);
        EXPECT_EQ(windowsTitled(c.window), 1u);
        if (c.newView) {
            EXPECT_TRUE(polygonIn(*window));
            EXPECT_TRUE(std::filesystem::exists(elsewhere / "Lumivex.txt"));
        } else {
            EXPECT_TRUE(eventually(patience, [&] {
                const auto windows = display.connection().topLevelWindows();
                return !windows.empty() && windows.back().id == window->id;
            })) << "the window of the file open already is raised to the top";
            EXPECT_EQ(viewableWindows(), before);
            EXPECT_FALSE(std::filesystem::exists(elsewhere / "Lumivex.txt"));
        }
    }
    EXPECT_EQ(log(), firstLog) << "the first launch's log stays as it was";
    EXPECT_EQ(std::filesystem::last_write_time(work / "Lumivex.txt"), firstLogWritten);
    EXPECT_FALSE(app->waitFor(0s)) << "the first launch runs on";
}

// Files opened from the command line join the desktop's recently used files; a file that
// did not open does not, nor does one that the Save As dialog named when the save failed,
// though the dialog puts the file it returned in the list itself.
TEST_F(LumivexApp, RecentFilesHoldWhatOpenedButNotWhatFailed) {
    std::ofstream(work / "opened.lumivex") << "ignored";
    launch({"opened.lumivex", "missing.lumivex"});
    const auto opened = documentWindow("opened.lumivex");
    ASSERT_TRUE(opened);
    const auto alert =
        dialogOver(*opened, "The document \u201cmissing.lumivex\u201d could not be opened.");
    ASSERT_TRUE(alert);
    EXPECT_TRUE(eventually(patience, [&] {
        return readFile(recentFiles()).find(uri(work / "opened.lumivex")) != std::string::npos;
    })) << readFile(recentFiles());
    EXPECT_EQ(readFile(recentFiles()).find("missing.lumivex"), std::string::npos);
    press(*alert, "Return");

    // Save on a new document asks for a name: "Untitled.lumivex", here.
    press(*opened, "ctrl+n");
    const auto untitled = documentWindow("Untitled");
    ASSERT_TRUE(untitled);
    press(*untitled, "ctrl+s");
    const auto saveAs = dialogOver(*untitled, "Save As");
    ASSERT_TRUE(saveAs);
    const auto listed = std::filesystem::last_write_time(recentFiles());
    press(*saveAs, "Return");
    const std::string error = "lumivex: cannot save \"" + (work / "Untitled.lumivex").string() +
                              "\": the document has no content";
    EXPECT_TRUE(eventually(patience, [&] {
        return app->standardError().find(error) != std::string::npos;
    })) << app->standardError();
    EXPECT_TRUE(
        dialogOver(*untitled, "The document \u201cUntitled.lumivex\u201d could not be saved."));
    EXPECT_FALSE(std::filesystem::exists(work / "Untitled.lumivex"));
    // The list is written again once the dialog has added the file it returned and the shell taken
    // it out.
    ASSERT_TRUE(eventually(
        patience, [&] { return std::filesystem::last_write_time(recentFiles()) != listed; }));
    const std::string recent = readFile(recentFiles());
    EXPECT_EQ(recent.find("Untitled.lumivex"), std::string::npos) << recent;
    EXPECT_NE(recent.find(uri(work / "opened.lumivex")), std::string::npos) << recent;
}

TEST_F(LumivexApp, HelpShowsTheKeyboardShortcutsAndAboutLumivex) {
    launch();
    const auto window = documentWindow("Untitled");
    ASSERT_TRUE(window);
    press(*window, "ctrl+question");
    const auto shortcuts = dialogOver(*window, "Keyboard Shortcuts");
    ASSERT_TRUE(shortcuts);
    press(*shortcuts, "Escape");
    ASSERT_TRUE(eventually(patience, [&] { return windowsTitled("Keyboard Shortcuts") == 0; }));

    // Help, then About, by their mnemonics. The menu is a window of its own, which takes the
    // About key only once it is on the screen.
    const std::size_t shown = viewableWindows();
    press(*window, "alt+h");
    ASSERT_TRUE(eventually(patience, [&] { return viewableWindows() > shown; }))
        << "the Help menu did not open";
    xdotool({"key", "a"});
    const auto about = dialogOver(*window, "About Lumivex");
    ASSERT_TRUE(about);
    // A label that the toolkit selected would own the selection that the middle button pastes.
    EXPECT_EQ(display.connection().selectionOwner("PRIMARY"), 0u) << "something is selected";
}

// A stop signal ends it as Quit does, SIGHUP too (its terminal gone), and from the moment the
// program starts to arrange its signals, which it does first: before that the dynamic loader
// is still at work, and nothing of the program's can run.
TEST_F(LumivexApp, QuittingEndsTheLoopAndItsStatusIsTheExitStatus) {
    const struct {
        const char* how;
        const char* keys;  // or nothing, for the signal
        int signal;
        bool atOnce;  // as soon as it can, before it has a window
    } cases[] = {
        {"Ctrl+Q", "ctrl+q", 0, false},
        {"Ctrl+W on the last window", "ctrl+w", 0, false},
        {"SIGTERM", nullptr, SIGTERM, false},
        {"SIGINT", nullptr, SIGINT, false},
        {"SIGHUP", nullptr, SIGHUP, false},
        {"SIGTERM at once", nullptr, SIGTERM, true},
        {"SIGHUP at once", nullptr, SIGHUP, true},
    };
    const std::filesystem::path program = std::filesystem::canonical(LUMIVEX_PROGRAM);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        launch();
        if (c.atOnce) {
            const auto arranged = [&] {
                std::error_code error;
                const pid_t pid = app->pid();
                return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe",
                                                     error) == program &&
                       (handlesSignal(pid, c.signal) || handlesSignal(pid, SIGXFSZ));
            };
            ASSERT_TRUE(eventually(patience, arranged, 0ms));
            app->sendSignal(c.signal);
        } else {
            const auto window = documentWindow("Untitled");
            ASSERT_TRUE(window);
            if (c.keys) {
                press(*window, c.keys);
            } else {
                app->sendSignal(c.signal);
            }
        }
        EXPECT_EQ(app->waitFor(patience), ExitStatus::withCode(0)) << app->standardError();
        ASSERT_TRUE(eventually(patience, [&] { return windowsTitled("Untitled") == 0; }));
    }
    // The loop's own failure, with its own message, is the program's too.
    launch({"--no-such-option"});
    EXPECT_EQ(app->waitFor(patience), ExitStatus::withCode(1));
    EXPECT_NE(app->standardError().find("no-such-option"), std::string::npos)
        << app->standardError();
}

// Started where the session has no bus, GLib would start one for the X display, with the
// accessibility bus and their helpers, and they would stay after the program until the X
// server went. It runs as a lone instance instead, and leaves nothing.
TEST_F(LumivexApp, WhereTheSessionHasNoBusItStartsNoneAndLeavesNothingRunning) {
    const std::string mark = work.path().string();  // what every process it starts inherits
    launch({}, 1, {},
           {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"KIT_LUMIVEX_TEST_SESSION", mark}});
    const auto window = documentWindow("Untitled");
    ASSERT_TRUE(window);
    EXPECT_TRUE(polygonIn(*window));
    press(*window, "ctrl+q");
    EXPECT_EQ(app->waitFor(patience), ExitStatus::withCode(0));
    std::vector<ProcessEntry> left;
    const bool none = eventually(5s, [&] {
        left = liveProcessesWithEnvironment("KIT_LUMIVEX_TEST_SESSION", mark);
        return left.empty();
    });
    EXPECT_TRUE(none) << [&] {
        std::string names;
        for (const ProcessEntry& process : left) {
            names += " " + process.name;
            kill(process.pid, SIGKILL);
        }
        return "still running:" + names;
    }();
    EXPECT_EQ(app->standardError(), "");
}

// Losing the X server ends it with one line that says which display went.
TEST(LumivexLosingItsDisplay, SaysWhichInOneLineAndEndsWithStatusOne) {
    auto display = std::make_unique<VirtualDisplay>();
    const SessionBus bus;
    const ScratchDirectory work, home;
    Subprocess app({LUMIVEX_PROGRAM}, sessionOn(display->name(), bus, home, work.path()));
    ASSERT_TRUE(display->waitForWindow("Untitled", patience));
    const std::string name = display->name();
    display.reset();
    EXPECT_EQ(app.waitFor(patience), ExitStatus::withCode(1));
    // The program's own lines; the toolkit's warnings, about the session it met, may stand
    // before them.
    const std::string line = "lumivex: lost the connection to display " + name;
    EXPECT_EQ(ownLines(app.standardError()), std::vector<std::string>{line}) << app.standardError();
    EXPECT_TRUE(app.standardError().ends_with(line + "\n")) << "it is the last word";
}

// With no display at all: the program itself, and the README's command that runs it.
TEST(LumivexWithoutDisplay, SaysSoInOneLineAndFails) {
    ScratchDirectory work, home;
    const struct {
        const char* what;
        std::vector<std::string> command;
        std::map<std::string, std::optional<std::string>> display;
    } cases[] = {
        {"no display variable", {LUMIVEX_PROGRAM}, {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}}},
        {"an X display that does not answer",
         {LUMIVEX_PROGRAM},
         {{"DISPLAY", ":65001"}, {"WAYLAND_DISPLAY", {}}}},
        {"a Wayland display that is not there",
         {LUMIVEX_PROGRAM},
         {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", "kit-test-none"}}},
        {"scripts/run", {KIT_SCRIPTS_DIR "/run"}, {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SubprocessOptions options;
        options.environment = c.display;
        options.environment["HOME"] = home.path().string();
        options.workingDirectory = work.path();
        Subprocess program(c.command, options);
        const auto status = program.waitFor(patience);
        ASSERT_TRUE(status) << "it did not end";
        EXPECT_TRUE(status->exited && status->code != 0) << describe(*status);
        const auto said = lines(program.standardError());
        ASSERT_EQ(said.size(), 1u) << program.standardError();
        EXPECT_NE(said[0].find("display"), std::string::npos) << said[0];
        EXPECT_EQ(program.standardOutput(), "");
        EXPECT_FALSE(std::filesystem::exists(work / "Lumivex.txt"));
    }
}

// What the program handles by itself needs no display.
TEST(LumivexWithoutDisplay, HandlesHelpAndVersion) {
    const struct {
        const char* argument;
        int status;
        std::function<bool(const std::string&)> standardOutput;
        bool saysWhy;  // one line on standard error
    } cases[] = {
        {"--help", 0,
         [](const std::string& out) {
             return out.find("lumivex [OPTION\u2026] [FILE\u2026]") != std::string::npos &&
                    out.find("--version") != std::string::npos;
         },
         false},
        {"--version", 0,
         [](const std::string& out) { return out == "Lumivex " KIT_PROJECT_VERSION "\n"; }, false},
        {"--no-such-option", 1, [](const std::string& out) { return out.empty(); }, true},
    };
    ScratchDirectory work, home;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        SubprocessOptions options;
        options.environment = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
        options.environment["HOME"] = home.path().string();
        options.workingDirectory = work.path();
        Subprocess program({LUMIVEX_PROGRAM, c.argument}, options);
        EXPECT_EQ(program.waitFor(patience), ExitStatus::withCode(c.status));
        EXPECT_TRUE(c.standardOutput(program.standardOutput())) << program.standardOutput();
        const auto said = lines(program.standardError());
        EXPECT_EQ(said.size(), c.saysWhy ? 1u : 0u) << program.standardError();
        if (c.saysWhy) {
            EXPECT_NE(said[0].find(c.argument), std::string::npos) << said[0];
        }
    }
    EXPECT_FALSE(std::filesystem::exists(work / "Lumivex.txt"));
}

}  // namespace

}  // namespace kit::test
