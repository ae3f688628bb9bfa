#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Eventually.h"
#include "tests/support/LoadableEnd.h"
#include "tests/support/MirvaneSquare.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/RgbImage.h"
#include "tests/support/SaverProgram.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TextLines.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/XvfbServer.h"

namespace kit::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path saverHostProgram = SAVER_HOST;
const fs::path testSavers = TEST_SAVERS;

// What Mirvane's one pass shows in a view of 1280x720.
const std::string mirvanePass =
    R"({"pass":0,"time":0,"rect":[0,0,1280,720],"ops":[["color",0,0,0,1],)"
    R"(["fillRect",0,0,1280,720],["color",0,1,1,1],)"
    R"(["stroke",[["M",100,100],["L",100,200],["L",200,200],["L",200,100],["Z"]]]]})"
    "\n";

/// The saver host, with the environment changed as given and no display unless one is set;
/// started by `runner` (a program that runs its arguments) when there is one.
std::unique_ptr<Subprocess> saverHost(
    std::vector<std::string> arguments,
    const std::map<std::string, std::optional<std::string>>& environment = {},
    const std::vector<std::string>& runner = {}) {
    return startSaverProgram(saverHostProgram, std::move(arguments), environment, runner);
}

std::string lineCount(const std::string& text) {
    return std::to_string(std::count(text.begin(), text.end(), '\n')) + " lines: " + text;
}

/// Waits for the square in the window, which must then be where `expected` says.
void expectSquare(VirtualDisplay& display, unsigned long window, const PixelBox& expected) {
    EXPECT_EQ(display.waitForBox(window, cyanish, expected, 10s), expected);
}

TEST(SaverHost, HeadlessMirvaneRecordsItsOnePassOnly) {
    auto host = saverHost({"--headless", "--frames", "90", "--record", "-", "mirvane"});
    EXPECT_EQ(outcome(*host), "exit 0");
    EXPECT_EQ(host->standardOutput(), mirvanePass);
    EXPECT_EQ(host->standardError(), "");
}

TEST(SaverHost, HeadlessPngHasTheSquareWhereYUpCoordinatesPutIt) {
    const ScratchDirectory scratch;
    // 500 high, so that the square's place differs from where y-down coordinates would put it.
    auto host = saverHost(
        {"-headless", "-size", "400x500", "-png", (scratch / "last.png").string(), "mirvane"});
    ASSERT_EQ(outcome(*host), "exit 0") << host->standardError();
    const auto picture = RgbImage::loadPng(scratch / "last.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 400);
    EXPECT_EQ(picture->height(), 500);
    EXPECT_EQ(picture->boundingBox(cyanish), mirvaneSquareIn(500));
    EXPECT_EQ(picture->boundingBox([](Rgb p) { return p != Rgb{}; }), mirvaneSquareIn(500))
        << "nothing but the square is drawn";
}

TEST(SaverHost, SigtermSigintOrSighupStopsAHeadlessRunCleanly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        auto host =
            saverHost({"--headless", "--frames", "1000000000000", "--record", "-", "mirvane"});
        ASSERT_TRUE(eventually(10s, [&] { return !host->standardOutput().empty(); }));
        host->sendSignal(signal);
        EXPECT_EQ(outcome(*host), "exit 0") << "signal " << signal;
        EXPECT_EQ(host->standardOutput(), mirvanePass);
        EXPECT_EQ(host->standardError(), "");
    }
}

// A closed pipe or the file-size limit would end the host by SIGPIPE or SIGXFSZ, silently.
TEST(SaverHost, AnOutputThatCannotBeWrittenIsOneLineAndStatusOne) {
    const ScratchDirectory scratch;
    const std::vector<std::string> fileSizeLimit = {"prlimit", "--fsize=1000"};
    // The host's standard output into a pipe whose reader goes after 100 bytes; the shell
    // passes on the host's status.
    const std::vector<std::string> closedPipe = {
        "bash", "-c", R"("$0" "$@" | head -c 100 > /dev/null; exit "${PIPESTATUS[0]}")"};
    struct Case {
        std::vector<std::string> runner;
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{},
         {"--record", (scratch / "no/such/folder.jsonl").string()},
         "folder.jsonl: cannot write: No such file or directory"},
        {closedPipe, {"--frames", "100000", "--record", "-"}, "cannot write the recording"},
        {fileSizeLimit,
         {"--frames", "100", "--record", (scratch / "passes.jsonl").string()},
         "cannot write the recording"},
        {fileSizeLimit,
         {"--frames", "10", "--png", (scratch / "last.png").string()},
         "cannot write"},
        {fileSizeLimit,
         {"--frames", "10", "--png", (scratch / "pass%d.png").string()},
         "pass0.png: cannot write"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--headless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back("quenridge");
        auto host = saverHost(arguments, {}, c.runner);
        EXPECT_EQ(outcome(*host), "exit 1") << c.says;
        const std::string error = host->standardError();
        EXPECT_TRUE(error.starts_with("saver-host: ")) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << lineCount(error);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            left.push_back(entry.path().filename().string());
            fs::remove(entry.path());
        }
        EXPECT_LE(left.size(), 1u) << "no temporary file stays: " << ::testing::PrintToString(left);
    }
}

// Every renderer that --renderer help lists paints the headless picture: the square where y-up
// coordinates put it, give or take the column or row that a renderer without anti-aliasing
// picks for a line along a pixel edge. A display is open for renderers that need one.
TEST(SaverHost, EachRendererTheHelpListsPaintsTheHeadlessPng) {
    auto help = saverHost({"--renderer", "help"});
    ASSERT_EQ(outcome(*help), "exit 0");
    const std::vector<std::string> names = lines(help->standardOutput());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "cairo") << "the default comes first";

    const XvfbServer server;
    const PixelBox square = mirvaneSquareIn(500);
    for (const std::string& name : names) {
        const ScratchDirectory scratch;
        auto host = saverHost({"--headless", "--size", "400x500", "--renderer", name, "--png",
                               (scratch / "last.png").string(), "mirvane"},
                              {{"DISPLAY", server.displayName()}});
        ASSERT_EQ(outcome(*host), "exit 0") << name << ": " << host->standardError();
        const auto picture = RgbImage::loadPng(scratch / "last.png");
        ASSERT_TRUE(picture) << name;
        const auto inked = picture->boundingBox([](Rgb p) { return p != Rgb{}; });
        ASSERT_TRUE(inked) << name << " painted nothing";
        EXPECT_NEAR(inked->x, square.x, 1) << name << ": " << *inked;
        EXPECT_NEAR(inked->y, square.y, 1) << name << ": " << *inked;
        EXPECT_NEAR(inked->x + inked->width, square.x + square.width, 1) << name << ": " << *inked;
        EXPECT_NEAR(inked->y + inked->height, square.y + square.height, 1)
            << name << ": " << *inked;
    }
}

// A bundle `name` in `folder` naming Quenridge's class in the library q.so, which the caller
// puts there.
fs::path quenridgeBundle(const fs::path& folder, const std::string& name) {
    const fs::path bundle = folder / (name + ".saver");
    fs::create_directory(bundle);
    std::ofstream(bundle / "saver.info")
        << "[Saver]\nModule=q\nPrincipalClass=QuenridgeView\nName=Quenridge\n";
    return bundle;
}

// Each of these must fail with one line and status 2 before the host looks for a display:
// none is set, so a host that tried would fail otherwise.
TEST(SaverHost, WhatCannotBeLoadedOrUnderstoodIsOneLineAndStatusTwo) {
    const ScratchDirectory scratch;
    fs::create_directory(scratch / "malformed.saver");
    std::ofstream(scratch / "malformed.saver/saver.info")
        << "[Saver]\nPrincipalClass MirvaneView\n";
    fs::create_directory(scratch / "refusing.saver");
    fs::copy_file(testSavers / "probe.saver/probe.so", scratch / "refusing.saver/probe.so");
    std::ofstream(scratch / "refusing.saver/saver.info")
        << "[Saver]\nModule=probe\nPrincipalClass=RefusingView\nName=Refusing\n";
    fs::create_directory(scratch / "escaping.saver");
    std::ofstream(scratch / "escaping.saver/saver.info", std::ios::binary)
        << "\xEF\xBB\xBF[Saver]\nModule=m\nPrincipalClass=MirvaneView\nName=M\n\x1b]2;title\a=1\n";
    // The dynamic loader would wait for a writer to a FIFO for good, and die of SIGBUS in a
    // library cut short.
    const fs::path fifo = quenridgeBundle(scratch.path(), "fifo");
    ASSERT_EQ(mkfifo((fifo / "q.so").c_str(), 0600), 0);
    const std::uintmax_t lastSegmentByte = loadableEnd(QUENRIDGE_LIBRARY) - 1;
    const auto truncated = [&](std::uintmax_t bytes) {
        const fs::path bundle = quenridgeBundle(scratch.path(), "first" + std::to_string(bytes));
        fs::copy_file(QUENRIDGE_LIBRARY, bundle / "q.so");
        fs::resize_file(bundle / "q.so", bytes);
        return bundle.string();
    };

    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"nosuchsaver"}, "no saver module \"nosuchsaver\""},
        {{"no\x1b[2Jsaver"}, R"(no saver module "no\x1b[2Jsaver")"},
        {{"./\x1b]2;x\a.saver"}, R"(./\x1b]2;x\x07.saver: no such saver bundle)"},
        {{(scratch / "malformed.saver").string()},
         "saver.info: line 2: Key file contains line \u201cPrincipalClass MirvaneView\u201d"},
        {{"--window-id", "0x12zz", "mirvane"}, "--window-id: expected a window id"},
        {{(testSavers / "wrongversion.saver").string()}, "saver interface version 9999"},
        {{"--headless", (scratch / "refusing.saver").string()},
         "refusing.saver: the saver's view refused to initialise"},
        {{"--size", "big", "mirvane"}, "--size: expected WxH"},
        {{"--frames", "1\x1b[31mX", "mirvane"},
         R"(--frames: expected a whole number of frames, got "1\x1b[31mX")"},
        {{"--renderer", "bogus", "mirvane"}, "--renderer: no renderer \"bogus\" in this build"},
        {{(scratch / "escaping.saver").string()},
         R"(saver.info: line 5: Invalid key name: \x1b]2;title\x07)"},
        {{"--headless", fifo.string()}, "q.so: not a regular file"},
        {{"--headless", truncated(1000)}, "q.so: truncated: its 1000 bytes end"},
        {{"--headless", truncated(20000)}, "q.so: truncated: its 20000 bytes end"},
        {{"--headless", truncated(lastSegmentByte)},
         "q.so: truncated: its " + std::to_string(lastSegmentByte) + " bytes end"},
    };
    for (const Case& c : cases) {
        auto host = saverHost(c.arguments);
        EXPECT_EQ(outcome(*host), "exit 2") << c.says;
        const std::string error = host->standardError();
        EXPECT_TRUE(error.starts_with("saver-host: ")) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << lineCount(error);
        EXPECT_TRUE(std::none_of(error.begin(), error.end(), [](char c) {
            return c >= 0 && c < 0x20 && c != '\n';
        })) << "a control byte reaches the terminal";
        EXPECT_EQ(host->standardOutput(), "");
    }
    // On a display the view is made the same way, and its refusal reads the same.
    VirtualDisplay display(320, 240);
    auto host = saverHost({(scratch / "refusing.saver").string()}, display.environment());
    EXPECT_EQ(outcome(*host), "exit 2");
    EXPECT_NE(host->standardError().find("refusing.saver: the saver's view refused to initialise"),
              std::string::npos)
        << host->standardError();
}

// A description that the system will not read (here: no descriptor left for it) is no fault of
// the bundle's: the system's reason, and the status of a failure.
TEST(SaverHost, ABundleTheSystemWillNotReadIsItsReasonAndStatusOne) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers need descriptors of their own: with none left they report "
                    "a fault in every check of a virtual call";
#endif
    auto host = saverHost({"--headless", "mirvane"}, {}, {"prlimit", "--nofile=7"});
    EXPECT_EQ(outcome(*host), "exit 1");
    const std::string error = host->standardError();
    EXPECT_TRUE(error.starts_with("saver-host: ")) << error;
    EXPECT_TRUE(error.ends_with("mirvane.saver/saver.info: Too many open files\n")) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << lineCount(error);
}

// A recording goes to a temporary file as well, renamed into place when the run ends: a run
// that fails, here for want of a display, leaves the recording of an earlier run as it was.
TEST(SaverHost, ARunThatFailsLeavesTheOldRecordingAsItWas) {
    const ScratchDirectory scratch;
    std::ofstream(scratch / "passes.jsonl") << "the old recording";
    auto host = saverHost({"--record", (scratch / "passes.jsonl").string(), "mirvane"},
                          {{"DISPLAY", ":999999"}});
    EXPECT_EQ(outcome(*host), "exit 1");
    EXPECT_NE(host->standardError().find("cannot open X display \":999999\": the host draws "
                                         "through an X server; under Wayland, Xwayland "
                                         "provides one"),
              std::string::npos)
        << host->standardError();
    EXPECT_EQ(readFile(scratch / "passes.jsonl"), "the old recording");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1)
        << "no temporary file stays";
}

// A PNG goes to a temporary file that is renamed into place, so one that cannot be written
// (here: over the file-size limit) leaves the file of an earlier run as it was.
TEST(SaverHost, APngThatCannotBeWrittenLeavesTheOldFileAsItWas) {
    const ScratchDirectory scratch;
    std::ofstream(scratch / "last.png") << "the old picture";
    auto host = saverHost({"--headless", "--png", (scratch / "last.png").string(), "mirvane"}, {},
                          {"prlimit", "--fsize=1000"});
    EXPECT_EQ(outcome(*host), "exit 1");
    EXPECT_NE(host->standardError().find("last.png: cannot write"), std::string::npos)
        << host->standardError();
    EXPECT_EQ(readFile(scratch / "last.png"), "the old picture");
}

TEST(SaverHost, AWindowShowsTheSquareUntilASignalStopsTheSaver) {
    struct Case {
        int signal;
        std::vector<std::string> serverArguments;
    };
    // Without MIT-SHM on the server, the host shows its pictures through XPutImage.
    const std::vector<Case> cases = {{SIGTERM, {}}, {SIGINT, {"-extension", "MIT-SHM"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("signal " + std::to_string(c.signal));
        VirtualDisplay display(1024, 768, c.serverArguments);
        const ScratchDirectory scratch;
        auto host =
            saverHost({"--size", "400x500", "--record", (scratch / "passes").string(), "mirvane"},
                      display.environment());
        const auto window = display.waitForWindow("Mirvane", 10s);
        ASSERT_TRUE(window) << host->standardError();
        EXPECT_EQ(window->width, 400);
        EXPECT_EQ(window->height, 500);
        expectSquare(display, window->id, mirvaneSquareIn(500));
        host->sendSignal(c.signal);
        EXPECT_EQ(outcome(*host), "exit 0");
        EXPECT_EQ(host->standardError(), "");
        const std::string passes = readFile(scratch / "passes");
        EXPECT_TRUE(passes.starts_with(
            R"({"pass":0,"time":0,"rect":[0,0,400,500],"ops":[["color",0,0,0,1],)"))
            << passes;
    }
}

TEST(SaverHost, EscapeOrQInItsWindowStopsTheSaver) {
    VirtualDisplay display;
    for (const std::string key : {"Escape", "q"}) {
        auto host = saverHost({"mirvane"}, display.environment());
        const auto window = display.waitForWindow("Mirvane", 10s);
        ASSERT_TRUE(window) << host->standardError();
        // With no window manager, keys go to the window under the pointer.
        const auto xdotool = display.start({"xdotool", "mousemove", std::to_string(window->x + 20),
                                            std::to_string(window->y + 20), "key", key});
        EXPECT_EQ(outcome(*xdotool), "exit 0") << xdotool->standardError();
        EXPECT_EQ(outcome(*host), "exit 0") << key;
        EXPECT_EQ(host->standardError(), "");
    }
}

TEST(SaverHost, DrawsIntoAnotherProgramsWindowGivenByIdOrByTheScreenSaverVariable) {
    VirtualDisplay display;
    struct Case {
        std::string name;
        std::vector<std::string> arguments;  // "ID" and "HEX" stand for the window's id
        bool throughVariable;
    };
    const std::vector<Case> cases = {
        {"--window-id hex", {"--window-id", "HEX", "mirvane"}, false},
        {"-window-id decimal", {"-window-id", "ID", "mirvane"}, false},
        {"XSCREENSAVER_WINDOW over --root", {"--root", "mirvane"}, true},
        {"--window-id after a programs line's --root",
         {"--root", "mirvane", "--window-id", "HEX"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned long window = display.connection().createWindow(300, 400);
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments) {
            if (argument == "HEX") argument = hexWindowId(window);
            if (argument == "ID") argument = std::to_string(window);
        }
        auto environment = display.environment();
        if (c.throughVariable) environment["XSCREENSAVER_WINDOW"] = hexWindowId(window);
        auto host = saverHost(arguments, environment);
        expectSquare(display, window, mirvaneSquareIn(400));
        host->sendSignal(SIGTERM);
        EXPECT_EQ(outcome(*host), "exit 0");
        EXPECT_EQ(host->standardError(), "");
        display.connection().destroyWindow(window);
    }
}

TEST(SaverHost, FollowsTheSizeOfTheWindowItDrawsInto) {
    VirtualDisplay display;
    const unsigned long window = display.connection().createWindow(300, 400);
    auto host = saverHost({"--window-id", std::to_string(window), "--record", "-", "mirvane"},
                          display.environment());
    expectSquare(display, window, mirvaneSquareIn(400));
    const auto resize =
        display.start({"xdotool", "windowsize", std::to_string(window), "500", "600"});
    EXPECT_EQ(outcome(*resize), "exit 0") << resize->standardError();
    expectSquare(display, window, mirvaneSquareIn(600));
    EXPECT_TRUE(eventually(10s, [&] {
        return host->standardOutput().find(R"("rect":[0,0,500,600])") != std::string::npos;
    })) << host->standardOutput();
    host->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*host), "exit 0");
}

TEST(SaverHost, FramesOrSecondsEndAWindowedRunOnTheirOwn) {
    const XvfbServer server;
    struct Case {
        std::vector<std::string> limit;
        std::string lastPassHas;  // the probe draws its frame count as the x of a fillRect
    };
    const std::vector<Case> cases = {
        {{"--frames", "30"}, R"(["fillRect",30,)"},
        {{"--seconds", "0.3"}, R"(["fillRect",)"},
    };
    for (const Case& c : cases) {
        const ScratchDirectory scratch;
        std::vector<std::string> arguments = c.limit;
        arguments.insert(arguments.end(),
                         {"--size", "200x100", "--record", (scratch / "passes").string(),
                          (testSavers / "probe.saver").string()});
        auto host = saverHost(arguments, {{"DISPLAY", server.displayName()}});
        EXPECT_EQ(outcome(*host), "exit 0") << c.limit[0] << ": " << host->standardError();
        const std::string passes = readFile(scratch / "passes");
        ASSERT_FALSE(passes.empty()) << c.limit[0];
        const std::string last = passes.substr(passes.rfind('\n', passes.size() - 2) + 1);
        EXPECT_NE(last.find(c.lastPassHas), std::string::npos) << c.limit[0] << ": " << last;
    }
}

TEST(SaverHost, DelayReplacesTheViewsFrameIntervalOnADisplay) {
    const XvfbServer server;
    const ScratchDirectory scratch;
    // The probe asks for 60 frames a second; 0.2 s apart, no more than two fit in 0.5 s.
    auto host = saverHost({"--delay", "200000", "--seconds", "0.5", "--size", "200x100", "--record",
                           (scratch / "passes").string(), (testSavers / "probe.saver").string()},
                          {{"DISPLAY", server.displayName()}});
    ASSERT_EQ(outcome(*host), "exit 0") << host->standardError();
    const std::string passes = readFile(scratch / "passes");
    const std::size_t last = passes.rfind(R"(["fillRect",)");
    ASSERT_NE(last, std::string::npos) << passes;
    const int frames = std::stoi(passes.substr(last + 12));
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 2) << passes;
}

TEST(SaverHost, DrawsOnTheRootWindow) {
    VirtualDisplay display(640, 480);
    auto host = saverHost({"-root", "mirvane"}, display.environment());
    std::optional<PixelBox> seen;
    EXPECT_TRUE(eventually(10s, [&] {
        seen = required(display.connection().screenshot()).boundingBox(cyanish);
        return seen == mirvaneSquareIn(480);
    })) << host->standardError();
    host->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*host), "exit 0");
}

TEST(SaverHost, ShowsThePictureAgainWhenItsWindowIsUncovered) {
    VirtualDisplay display;
    const unsigned long window = display.connection().createWindow(300, 400);
    auto host =
        saverHost({"--window-id", std::to_string(window), "mirvane"}, display.environment());
    expectSquare(display, window, mirvaneSquareIn(400));
    // Mirvane never asks to be drawn again: only the host's Expose handling brings it back.
    const unsigned long cover = display.connection().createWindow(300, 400);
    EXPECT_FALSE(required(display.connection().screenshot()).boundingBox(cyanish))
        << "the cover hides the square";
    display.connection().destroyWindow(cover);
    expectSquare(display, window, mirvaneSquareIn(400));
    host->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*host), "exit 0");
}

TEST(SaverHost, FpsPutsItsOverlayAtTheTopLeftOverThePicture) {
    VirtualDisplay display;
    const unsigned long window = display.connection().createWindow(300, 400);
    auto host = saverHost({"--window-id", std::to_string(window), "--fps", "mirvane"},
                          display.environment());
    expectSquare(display, window, mirvaneSquareIn(400));
    // The overlay's box is grey; its text may be missing where no font is installed.
    const auto grey = [](Rgb p) {
        return p.red == p.green && p.green == p.blue && p.red > 20 && p.red < 100;
    };
    std::optional<PixelBox> overlay;
    EXPECT_TRUE(eventually(10s, [&] {
        overlay = required(display.connection().screenshot(window)).boundingBox(grey);
        return overlay && overlay->x == 4 && overlay->y == 4 && overlay->height == 22;
    }));
    host->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*host), "exit 0");
}

TEST(SaverHost, AWindowThatGoesAwayOrALostDisplayIsOneLineAndStatusOne) {
    {
        VirtualDisplay display;
        const unsigned long window = display.connection().createWindow(300, 400);
        auto host =
            saverHost({"--window-id", std::to_string(window), "mirvane"}, display.environment());
        expectSquare(display, window, mirvaneSquareIn(400));
        display.connection().destroyWindow(window);
        EXPECT_EQ(outcome(*host), "exit 1");
        const std::string error = host->standardError();
        EXPECT_NE(error.find("went away"), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << lineCount(error);
    }
    {
        auto display = std::make_unique<VirtualDisplay>();
        auto host = saverHost({"mirvane"}, display->environment());
        ASSERT_TRUE(display->waitForWindow("Mirvane", 10s));
        display.reset();
        EXPECT_EQ(outcome(*host), "exit 1");
        const std::string error = host->standardError();
        EXPECT_NE(error.find("lost the connection"), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << lineCount(error);
    }
}

// A field of /proc/PID/status in KiB, such as "VmSize"; 0 when it cannot be read.
long statusKib(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// The picture of a window lies in memory shared with the X server. Without a PNG to write,
// the end of the run has no use for it: it is not copied out, which for a large window took
// as much memory again (here more than the address space left to the host allows).
TEST(SaverHost, NoPictureIsCopiedAtTheEndThatNoOutputNeeds) {
    VirtualDisplay display;
    auto host = saverHost({"--size", "4096x4096", "mirvane"}, display.environment());
    constexpr long pictureKib = 4096L * 4096 * 4 / 1024;
    ASSERT_TRUE(eventually(20s, [&] { return statusKib(host->pid(), "RssShmem") >= pictureKib; }))
        << "the picture was never painted";
    const rlimit addressSpace{
        static_cast<rlim_t>(statusKib(host->pid(), "VmSize") + pictureKib / 2) * 1024,
        RLIM_INFINITY};
    ASSERT_EQ(prlimit(host->pid(), RLIMIT_AS, &addressSpace, nullptr), 0);
    host->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*host), "exit 0");
    EXPECT_EQ(host->standardError(), "");
}

// With a PNG to write, the window's last picture outlives the window for it.
TEST(SaverHost, AWindowsLastPictureIsThePng) {
    VirtualDisplay display;
    const ScratchDirectory scratch;
    auto host =
        saverHost({"--size", "300x400", "--png", (scratch / "last.png").string(), "mirvane"},
                  display.environment());
    const auto window = display.waitForWindow("Mirvane", 10s);
    ASSERT_TRUE(window);
    expectSquare(display, window->id, mirvaneSquareIn(400));
    host->sendSignal(SIGTERM);
    ASSERT_EQ(outcome(*host), "exit 0") << host->standardError();
    const auto picture = RgbImage::loadPng(scratch / "last.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->boundingBox(cyanish), mirvaneSquareIn(400));
}

// The x11 renderer talks to an X server of its own even in a headless run. When that server
// goes, the host says so in its one line, as it does for its own display, and keeps what it
// can: the recording of the passes so far, but no PNG of a picture left half painted.
TEST(SaverHost, AServerTheX11RendererLosesIsOneLineAndTheRecordingSoFar) {
    const ScratchDirectory scratch;
    auto server = std::make_unique<XvfbServer>();
    const std::string display = server->displayName();
    auto host = saverHost({"--headless", "--renderer", "x11", "--frames", "1000000000", "--record",
                           (scratch / "passes.jsonl").string(), "--png",
                           (scratch / "last.png").string(), "quenridge"},
                          {{"DISPLAY", display}});
    // The recording grows beside its name until the run ends.
    ASSERT_TRUE(eventually(10s, [&] {
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            if (entry.file_size() > 10000) return true;
        }
        return false;
    }));
    server.reset();
    EXPECT_EQ(outcome(*host), "exit 1");
    EXPECT_EQ(host->standardError(),
              "saver-host: lost the connection to display " + display + "\n");
    const std::string recording = readFile(scratch / "passes.jsonl");
    EXPECT_TRUE(recording.starts_with(R"({"pass":0,)")) << recording.substr(0, 100);
    EXPECT_TRUE(recording.ends_with("\n")) << "the last pass is whole";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"passes.jsonl"}) << "no PNG, no temporary file";
}

// How XScreenSaver stops a hack: SIGTERM, then the window destroyed straight after. The host,
// stopped meanwhile, finds both at once when it goes on: that is a normal stop.
TEST(SaverHost, AWindowThatGoesAwayAfterAStopSignalIsANormalStop) {
    VirtualDisplay display;
    const unsigned long window = display.connection().createWindow(300, 400);
    auto host =
        saverHost({"--window-id", std::to_string(window), "mirvane"}, display.environment());
    expectSquare(display, window, mirvaneSquareIn(400));
    host->sendSignal(SIGSTOP);
    host->sendSignal(SIGTERM);
    display.connection().destroyWindow(window);
    host->sendSignal(SIGCONT);
    EXPECT_EQ(outcome(*host), "exit 0");
    EXPECT_EQ(host->standardError(), "");
}

}  // namespace

}  // namespace kit::test
