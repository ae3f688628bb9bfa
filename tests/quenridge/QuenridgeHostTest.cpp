#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "platform/appkit/NSScreen.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Eventually.h"
#include "tests/support/QuenridgeOutline.h"
#include "tests/support/RecordedPass.h"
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

/// The saver host running the quenridge module, with no display unless one is given.
std::unique_ptr<Subprocess> quenridge(std::vector<std::string> arguments,
                                      std::optional<std::string> display = std::nullopt) {
    arguments.push_back("quenridge");
    return startSaverProgram(saverHostProgram, std::move(arguments), {{"DISPLAY", display}});
}

// How long a run of Quenridge may take to end: 600 recorded frames, a 1920x1080 PNG, or 150
// frames on a display, which take 2.5 s at 60 frames a second however fast the machine is.
constexpr auto quenridgeRunTime = 20s;

/// The drawing operations of a recorded pass: its line from "ops" on.
std::string opsOf(const std::string& line) {
    const std::size_t start = line.find("\"ops\":");
    return start == std::string::npos ? std::string() : line.substr(start);
}

bool drawsAShape(const std::string& line) {
    return opsOf(line).find("[\"stroke\"") != std::string::npos;
}

/// What a run of the view in this process draws, pass by pass, on the host's headless clock:
/// pass 0, the start, and then each frame with the spawns due before it, with a pass after
/// every frame that asked for one. It checks on the way that a tick destroys every shape it
/// culls before it asks for a redraw, and that each pass draws exactly the live shapes.
struct Replay {
    std::vector<std::string> passes;
    int culled = 0;
};

Replay replayHeadless(NSSize size, std::int64_t frames) {
    // An unseeded random() runs as if seeded with 1.
    srandom(1);
    ScopedOverride<NSScreen::Source> screens(std::vector<NSRect>{{{0, 0}, size}});
    auto view = NSView::make<QuenridgeView>(NSRect{{0, 0}, size}, false);
    EXPECT_TRUE(view);
    if (!view) return {};

    Replay replay;
    auto display = [&](double time) {
        replay.passes.push_back(lines(recordedPass(*view, view->bounds(), time)).front());
    };
    // The live shapes before the running tick: those gone from the live list when the tick
    // asks for its redraw were culled, and must have been destroyed by then.
    std::vector<std::weak_ptr<BISPolygonQEN>> beforeTick;
    view->setDisplayRequestHandler([&] {
        const QuenridgeView::ShapeList& live = view->objectArray();
        for (const auto& shape : beforeTick) {
            const auto alive = shape.lock();
            if (alive && std::find(live.begin(), live.end(), alive) != live.end()) continue;
            EXPECT_FALSE(alive) << "a culled shape still lives at the redraw request";
            ++replay.culled;
        }
    });

    RunLoop& loop = RunLoop::current();
    const Nanoseconds origin = loop.now();
    display(0);
    view->startAnimation();
    const double interval = view->animationTimeInterval();
    for (std::int64_t j = 1; j <= frames; ++j) {
        const Nanoseconds due = std::llround(static_cast<double>(j) * interval * 1e9);
        loop.advanceTo(origin + due);
        beforeTick.assign(view->objectArray().begin(), view->objectArray().end());
        view->animateOneFrame();
        beforeTick.clear();
        if (view->needsDisplay()) display(static_cast<double>(due) / 1e9);
        EXPECT_EQ(strokeCount(replay.passes.back()), view->objectArray().size()) << "pass " << j;
    }
    view->stopAnimation();
    return replay;
}

TEST(QuenridgeHost, HeadlessRecordingsAreTheSameEveryRunAndDrawOnlyTheLiveShapes) {
    const ScratchDirectory scratch;
    for (const char* name : {"first", "second"}) {
        auto host = quenridge({"--headless", "--frames", "600", "--record", (scratch / name)});
        ASSERT_EQ(outcome(*host, quenridgeRunTime), "exit 0") << host->standardError();
        EXPECT_EQ(host->standardError(), "");
    }
    const std::string recording = readFile(scratch / "first");
    EXPECT_EQ(recording, readFile(scratch / "second"));

    const std::vector<std::string> passes = lines(recording);
    ASSERT_EQ(passes.size(), 601u) << "pass 0 and one after each frame";
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(opsOf(passes[i]), R"("ops":[["color",0,0,0,1],["fillRect",0,0,1280,720]]})")
            << "pass " << i;
    }
    EXPECT_TRUE(drawsAShape(passes[6])) << "the first shape is spawned just before frame 6";

    // The host's passes are the view's own, pass for pass, and those never draw a shape
    // that a tick culled.
    const Replay replay = replayHeadless({1280, 720}, 600);
    EXPECT_GT(replay.culled, 0) << "no shape left the view: the check would prove nothing";
    ASSERT_EQ(replay.passes.size(), passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        ASSERT_EQ(opsOf(passes[i]), opsOf(replay.passes[i])) << "pass " << i;
    }
}

/// The first colour a recording sets other than the background's black: the first shape's.
std::string firstShapeColour(const std::string& recording) {
    const std::string colourOp = R"(["color",)";
    for (std::size_t at = recording.find(colourOp); at != std::string::npos;
         at = recording.find(colourOp, at + 1)) {
        const std::string colour = recording.substr(at, recording.find(']', at) + 1 - at);
        if (colour != R"(["color",0,0,0,1])") return colour;
    }
    return "";
}

TEST(QuenridgeHost, EachRunOnADisplayDiffersWhileASeedRepeatsARunAnywhere) {
    const XvfbServer server(320, 240);
    const ScratchDirectory scratch;
    struct Run {
        std::string name;
        std::vector<std::string> arguments;
    };
    const std::vector<Run> runs = {
        {"headless", {"--headless", "--size", "320x240", "--frames", "7"}},
        {"headless seed 1", {"--headless", "--size", "320x240", "--frames", "7", "--seed", "1"}},
        {"headless seed 2", {"--headless", "--size", "320x240", "--frames", "7", "--seed", "2"}},
        {"display", {"--root", "--seconds", "0.5"}},
        {"display again", {"--root", "--seconds", "0.5"}},
        {"display seed 2", {"--root", "--seconds", "0.5", "--seed", "2"}},
    };
    std::map<std::string, std::string> colour;
    for (const Run& run : runs) {
        std::vector<std::string> arguments = run.arguments;
        arguments.insert(arguments.end(), {"--record", (scratch / "passes").string()});
        auto host = quenridge(arguments, server.displayName());
        ASSERT_EQ(outcome(*host, quenridgeRunTime), "exit 0")
            << run.name << ": " << host->standardError();
        colour[run.name] = firstShapeColour(readFile(scratch / "passes"));
        ASSERT_NE(colour[run.name], "") << run.name << ": no shape drawn";
    }
    EXPECT_EQ(colour["headless seed 1"], colour["headless"]) << "headless runs stay unseeded";
    EXPECT_NE(colour["headless seed 2"], colour["headless"]);
    EXPECT_NE(colour["display"], colour["headless"]) << "a display run is seeded afresh";
    EXPECT_NE(colour["display again"], colour["display"]) << "and each one differently";
    EXPECT_EQ(colour["display seed 2"], colour["headless seed 2"]);
}

bool black(Rgb p) {
    return p == Rgb{};
}

TEST(QuenridgeHost, TheLastPassAsAPictureShowsColouredOutlinesOnBlack) {
    const ScratchDirectory scratch;
    auto host = quenridge({"--headless", "--size", "1920x1080", "--png", (scratch / "last.png")});
    ASSERT_EQ(outcome(*host, quenridgeRunTime), "exit 0") << host->standardError();
    const auto picture = RgbImage::loadPng(scratch / "last.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 1920);
    ASSERT_EQ(picture->height(), 1080);
    const int all = 1920 * 1080;
    const int drawn = all - picture->count(black);
    EXPECT_GT(picture->count(coloured), 1000) << "fewer than a few outlines' worth";
    // Outlines, not filled shapes: most of the picture stays black.
    EXPECT_LT(drawn, all / 10);
    EXPECT_GT(picture->count(coloured), drawn / 2) << "the outlines are mostly grey";
}

TEST(QuenridgeHost, TheRootWindowShowsTheLastPassesPngWhenTheRunEnds) {
    // Each frame sends the server only what changed: the screen holds the host's picture only
    // if every change reached it. The root window keeps it after the host has gone.
    VirtualDisplay display(800, 600);
    const ScratchDirectory scratch;
    auto host = quenridge({"--root", "--frames", "150", "--png", (scratch / "last.png").string()},
                          display.name());
    ASSERT_EQ(outcome(*host, quenridgeRunTime), "exit 0") << host->standardError();
    const auto picture = RgbImage::loadPng(scratch / "last.png");
    ASSERT_TRUE(picture);
    const RgbImage screen = required(display.connection().screenshot());
    ASSERT_EQ(screen.width(), picture->width());
    ASSERT_EQ(screen.height(), picture->height());
    int differing = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) differing += screen.at(x, y) != picture->at(x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(picture->count(coloured), 500) << "too few shapes to show anything";
}

TEST(QuenridgeHost, RunsInAWindowUntilSigtermStopsIt) {
    VirtualDisplay display(1600, 900);
    auto host = quenridge({"--fps"}, display.name());
    const auto window = display.waitForWindow("Quenridge", 10s);
    ASSERT_TRUE(window) << host->standardError();
    EXPECT_EQ(window->width, 1280);
    EXPECT_EQ(window->height, 720);

    // Shapes appear, and the picture goes on changing.
    std::optional<RgbImage> first;
    ASSERT_TRUE(eventually(10s, [&] {
        first = required(display.connection().screenshot(window->id));
        return first->count(coloured) > 500;
    })) << host->standardError();
    EXPECT_TRUE(eventually(10s, [&] {
        const RgbImage later = required(display.connection().screenshot(window->id));
        return later.count(coloured) > 500 && later.count(black) != first->count(black);
    }));
    if (const char* keep = std::getenv("QUENRIDGE_KEEP_SCREENSHOT")) {
        required(display.connection().screenshot(window->id)).savePng(keep);
    }

    host->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*host, quenridgeRunTime), "exit 0");
    EXPECT_EQ(host->standardError(), "");
}

}  // namespace

}  // namespace kit::test
