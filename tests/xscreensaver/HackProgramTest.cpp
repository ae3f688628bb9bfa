// The hack programs as XScreenSaver runs them, from the build.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "tests/support/MirvaneSquare.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/SaverProgram.h"
#include "tests/support/Subprocess.h"
#include "tests/support/VirtualDisplay.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path hackFolder = HACK_FOLDER;
const fs::path saverHostProgram = SAVER_HOST;

/// A hack of the build, with no display and no XScreenSaver window: only its arguments say
/// where it draws.
std::unique_ptr<Subprocess> hack(const std::string& saver, std::vector<std::string> arguments) {
    return startSaverProgram(hackFolder / saver, std::move(arguments));
}

TEST(HackProgram, RunsItsSaverInTheHostOfTheBuild) {
    struct Case {
        std::string saver;
        std::string recordingHas;
    };
    const std::vector<Case> cases = {
        {"mirvane", R"(["stroke",[["M",100,100],["L",100,200],)"},
        {"quenridge", "\n{\"pass\":7,"},
    };
    for (const Case& c : cases) {
        auto program = hack(c.saver, {"--headless", "--frames", "7", "--record", "-"});
        EXPECT_EQ(outcome(*program), "exit 0") << c.saver << ": " << program->standardError();
        EXPECT_NE(program->standardOutput().find(c.recordingHas), std::string::npos) << c.saver;
    }
}

TEST(HackProgram, WhatItCannotTakeIsOneLineAndStatusTwo) {
    struct Case {
        std::string saver;
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"quenridge", {"-root", "-bogus"}, "quenridge: unknown option \"-bogus\" (see --help)\n"},
        {"mirvane", {"-root", "-display"}, "mirvane: --display: needs a value\n"},
        {"mirvane", {"quenridge"}, "mirvane: more than one module: \"quenridge\"\n"},
        {"quenridge",
         {"-delay", "\x1b[2J"},
         "quenridge: --delay: expected microseconds from 0 to 3600000000, got \"\\x1b[2J\"\n"},
    };
    for (const Case& c : cases) {
        auto program = hack(c.saver, c.arguments);
        EXPECT_EQ(outcome(*program), "exit 2") << c.says;
        EXPECT_EQ(program->standardError(), c.says);
    }
}

// A hack is a program of its own to whoever runs it: its usage, not the host's, and its
// version, each on standard output with status 0.
TEST(HackProgram, SpeaksForItselfOnHelpAndVersion) {
    struct Case {
        std::string saver;
        std::vector<std::string> arguments;
        std::string begins;
    };
    const std::vector<Case> cases = {
        {"quenridge", {"--help"}, "usage: quenridge [options]\n"},
        {"mirvane", {"-root", "-help"}, "usage: mirvane [options]\n"},
        {"mirvane", {"--version"}, "mirvane " KIT_VERSION "\n"},
        {"quenridge", {"-version", "-root"}, "quenridge " KIT_VERSION "\n"},
    };
    for (const Case& c : cases) {
        auto program = hack(c.saver, c.arguments);
        EXPECT_EQ(outcome(*program), "exit 0") << c.begins << program->standardError();
        const std::string output = program->standardOutput();
        EXPECT_TRUE(output.starts_with(c.begins)) << output;
        EXPECT_EQ(output.find("MODULE"), std::string::npos) << "the host's usage: " << output;
    }
}

TEST(HackProgram, BecomesTheHostAndDrawsWhereXScreenSaverSays) {
    VirtualDisplay display;
    const unsigned long window = display.connection().createWindow(300, 400);
    // A programs line of the usual hack options, with the settings panel's --window-id after
    // it; the display comes from -display alone.
    auto program = hack("mirvane", {"-install", "-mono", "-visual", "default", "-display",
                                    display.name(), "-root", "--window-id", hexWindowId(window)});
    EXPECT_EQ(display.waitForBox(window, cyanish, mirvaneSquareIn(400), 10s), mirvaneSquareIn(400))
        << program->standardError();

    // XScreenSaver stops the process it started: that must be the host itself.
    EXPECT_EQ(processExecutable(program->pid()), saverHostProgram);
    program->sendSignal(SIGTERM);
    EXPECT_EQ(outcome(*program), "exit 0");
    EXPECT_EQ(program->standardError(), "");
}

}  // namespace

}  // namespace kit::test
