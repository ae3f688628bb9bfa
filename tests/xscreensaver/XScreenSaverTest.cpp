// The hacks as a user meets them: installed, listed in ~/.xscreensaver, started and stopped
// by Debian's own XScreenSaver daemon, and run for its settings panel's preview. XScreenSaver
// refuses to run as root, so a test run as root (as in CI) runs the daemon and the preview as
// the unprivileged user "nobody".
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/Eventually.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/SaverPicture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"
#include "tests/support/VirtualDisplay.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::vector<std::string> savers = {"mirvane", "quenridge"};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

/// Where the settings panel's controls stand: every number at the value of the attribute
/// `numbers` ("low", "default" or "high"), every check box checked or every one clear.
struct PanelSetting {
    std::string numbers;
    bool boxesChecked;
};

std::ostream& operator<<(std::ostream& out, const PanelSetting& setting) {
    return out << "every number at its " << setting.numbers << ", every check box "
               << (setting.boxesChecked ? "checked" : "clear");
}

/// The options that the settings panel puts on a hack's command line from its description
/// with its controls at `setting`, beside the fixed ones.
std::vector<std::string> descriptionOptions(const std::string& description,
                                            const PanelSetting& setting) {
    static const std::regex element(R"(<(command|number|boolean)\b([^>]*)>)");
    static const std::regex attribute(R"re(([a-z-]+)="([^"]*)")re");
    std::vector<std::string> options;
    for (std::sregex_iterator e(description.begin(), description.end(), element), end; e != end;
         ++e) {
        std::map<std::string, std::string> attributes;
        const std::string text = (*e)[2];
        for (std::sregex_iterator a(text.begin(), text.end(), attribute); a != end; ++a) {
            attributes[(*a)[1]] = (*a)[2];
        }
        if (attributes.contains("arg-set") && !setting.boxesChecked) continue;
        std::string option = attributes.contains("arg") ? attributes["arg"] : attributes["arg-set"];
        if (const std::size_t value = option.find('%'); value != std::string::npos) {
            option.replace(value, 1, attributes[setting.numbers]);
        }
        for (const std::string& word : words(option)) options.push_back(word);
    }
    return options;
}

/// How many of ten pictures of `window`, taken a fifth of a second apart, show `saver`.
int picturesShowingOfTen(XDisplay& display, unsigned long window, const std::string& saver) {
    int showing = 0;
    for (int picture = 0; picture < 10; ++picture) {
        std::this_thread::sleep_for(200ms);
        const Result<RgbImage> screenshot = display.screenshot(window);
        if (screenshot && showsItsSaver(saver, *screenshot)) ++showing;
    }
    return showing;
}

/// The pid in which XScreenSaver's verbose log says it started `command`, or 0.
pid_t forkedPid(const std::string& log, const std::string& command) {
    const std::string said = "forked \"" + command + "\" in pid ";
    const std::size_t at = log.find(said);
    return at == std::string::npos ? 0
                                   : static_cast<pid_t>(std::stol(log.substr(at + said.size())));
}

/// Whether `pid` has ended. This process is a subreaper, so a host orphaned when
/// XScreenSaver's display process exits comes to it: then its status is reaped into `status`.
bool hasEnded(pid_t pid, std::optional<ExitStatus>& status) {
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? ExitStatus::withCode(WEXITSTATUS(raw))
                                : ExitStatus::killedBy(WTERMSIG(raw));
        return true;
    }
    const auto entry = processEntry(pid);
    return !entry || (entry->state == 'Z' && entry->parent != getpid());
}

class XScreenSaver : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            ASSERT_TRUE(nobody) << "XScreenSaver refuses root, and there is no user \"nobody\"";
            asUser_ = {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                       "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"};
            uid_ = nobody->pw_uid;
            gid_ = nobody->pw_gid;
        }
        // The unprivileged user must reach the installation and own the home folder.
        fs::permissions(scratch_.path(), fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
        Subprocess install(
            {KIT_CMAKE_COMMAND, "--install", KIT_BINARY_DIR, "--prefix", prefix_.string()});
        ASSERT_EQ(outcome(install, 60s), "exit 0") << install.standardError();

        fs::create_directory(home_);
        std::ofstream(home_ / ".xscreensaver") << "timeout: 0:30:00\n"
                                                  "lock: False\n"
                                                  "fade: False\n"
                                                  "unfade: False\n"
                                                  "splash: False\n"
                                                  "dpmsEnabled: False\n"
                                                  "grabDesktopImages: False\n"
                                                  "mode: one\n"
                                                  "selected: 0\n"
                                                  "programs: \\\n"
                                               << "  " << programsLine("mirvane") << " \\n\\\n"
                                               << "  " << programsLine("quenridge") << " \\n\n";
        if (uid_) {
            ASSERT_EQ(chown(home_.c_str(), *uid_, gid_), 0);
            ASSERT_EQ(chown((home_ / ".xscreensaver").c_str(), *uid_, gid_), 0);
        }
        Subprocess reach(asUser({"/bin/sh", "-c",
                                 "test -x '" + hack("quenridge").string() + "' && test -w '" +
                                     home_.string() + "'"}),
                         environment());
        ASSERT_EQ(outcome(reach), "exit 0") << "the user that runs XScreenSaver cannot reach "
                                            << scratch_.path() << " (is TMPDIR a private folder?)";
    }

    fs::path hack(const std::string& saver) const {
        return prefix_ / "libexec/xscreensaver" / saver;
    }
    fs::path host() const { return prefix_ / "bin/saver-host"; }
    /// A line of the programs list. With the full path, no other installation of the hacks
    /// on XScreenSaver's search path can stand in for this one.
    std::string programsLine(const std::string& saver) const {
        return hack(saver).string() + " --root";
    }

    /// argv, run as the user that runs XScreenSaver.
    std::vector<std::string> asUser(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), asUser_.begin(), asUser_.end());
        return argv;
    }
    /// The environment of a desktop session on the test's display.
    SubprocessOptions environment() const {
        SubprocessOptions options;
        options.environment = {{"DISPLAY", display_.name()},
                               {"HOME", home_.string()},
                               {"PATH", "/usr/local/bin:/usr/bin:/bin"},
                               {"XSCREENSAVER_WINDOW", std::nullopt},
                               {"WAYLAND_DISPLAY", std::nullopt}};
        return options;
    }
    /// xscreensaver-command with `arguments`; how it ended.
    std::string xscreensaverCommand(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv = {"xscreensaver-command"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Subprocess command(argv, environment());
        return outcome(command);
    }

    // An X server resets when its last client leaves, and turns away a client that connects
    // meanwhile: between two xscreensaver-command calls, that could be the daemon. The test's
    // own connection keeps a client there, and -noreset says so outright.
    VirtualDisplay display_{640, 480, {"-noreset"}};
    const ScratchDirectory scratch_;
    const fs::path prefix_ = scratch_ / "prefix";
    const fs::path home_ = scratch_ / "home";
    std::vector<std::string> asUser_;
    std::optional<uid_t> uid_;
    gid_t gid_ = 0;
};

TEST_F(XScreenSaver, StartsTheHacksOfItsProgramsListAndEndsThemCleanlyOnDeactivate) {
    Subprocess daemon(asUser({"xscreensaver", "-no-splash", "-verbose"}), environment());
    ASSERT_TRUE(eventually(10s, [&] { return xscreensaverCommand({"-version"}) == "exit 0"; }))
        << daemon.standardError();
    XDisplay& display = display_.connection();

    for (std::size_t index = 0; index < savers.size(); ++index) {
        const std::string& saver = savers[index];
        SCOPED_TRACE(saver);
        const std::size_t logSoFar = daemon.standardError().size();
        ASSERT_EQ(xscreensaverCommand({"-select", std::to_string(index + 1)}), "exit 0");

        // XScreenSaver stops the process it started: the host must be that very process.
        pid_t started = 0;
        ASSERT_TRUE(eventually(10s, [&] {
            started = forkedPid(daemon.standardError().substr(logSoFar), programsLine(saver));
            return started != 0;
        })) << daemon.standardError();
        std::optional<ProcessEntry> entry;
        EXPECT_TRUE(eventually(10s,
                               [&] {
                                   entry = processEntry(started);
                                   // The host, run under the hack's name.
                                   return entry && processExecutable(started) == host() &&
                                          entry->commandLine ==
                                              std::vector<std::string>{saver, saver, "--root"};
                               }))
            << "pid " << started << " is not the host";
        const auto parent = entry ? processEntry(entry->parent) : std::nullopt;
        ASSERT_TRUE(parent && !parent->commandLine.empty());
        EXPECT_NE(parent->commandLine[0].find("xscreensaver-gfx"), std::string::npos)
            << "the host's parent is " << parent->commandLine[0];

        EXPECT_TRUE(eventually(10s, [&] {
            const Result<RgbImage> screen = display.screenshot();
            return screen && showsItsSaver(saver, *screen);
        })) << "the screen does not show the saver";
        EXPECT_TRUE(hasSharedMemoryOf(started))
            << "the host shows its picture through a shared-memory segment, which must go with it";

        const std::size_t logBeforeDeactivating = daemon.standardError().size();
        ASSERT_EQ(xscreensaverCommand({"-deactivate"}), "exit 0");
        const auto deactivated = std::chrono::steady_clock::now();
        // Its display process signals the host when it gets round to it, which now and then
        // takes it seconds of its own: the host's three seconds start there.
        const std::string signalling = "killing pid " + std::to_string(started) + " ";
        ASSERT_TRUE(eventually(10s, [&] {
            return daemon.standardError().find(signalling, logBeforeDeactivating) !=
                   std::string::npos;
        })) << "XScreenSaver did not stop the host";
        const auto signalled = std::chrono::steady_clock::now();
        std::optional<ExitStatus> status;
        const bool clean = eventually(3s, [&] {
            return hasEnded(started, status) && liveProcessesMentioning(prefix_.string()).empty() &&
                   !hasSharedMemoryOf(started);
        });
        EXPECT_TRUE(clean) << "3 s after XScreenSaver stopped it: host "
                           << (hasEnded(started, status) ? "ended" : "still running") << ", "
                           << liveProcessesMentioning(prefix_.string()).size()
                           << " process(es) of the installation, shared memory "
                           << (hasSharedMemoryOf(started) ? "left" : "gone");
        if (status) {
            EXPECT_EQ(*status, ExitStatus::withCode(0)) << "SIGTERM is a normal stop";
        }
        const auto milliseconds = [](auto duration) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
        };
        const auto now = std::chrono::steady_clock::now();
        std::cout << saver << ": gone with its shared memory " << milliseconds(now - signalled)
                  << " ms after XScreenSaver signalled it, " << milliseconds(now - deactivated)
                  << " ms after -deactivate\n";
    }
    EXPECT_EQ(xscreensaverCommand({"-exit"}), "exit 0");
    EXPECT_EQ(outcome(daemon), "exit 0");
    if (HasFailure()) std::cout << "XScreenSaver's log:\n" << daemon.standardError();
}

// The settings panel previews a hack by running its programs line with the id of its preview
// window appended, XSCREENSAVER_WINDOW naming the same window.
TEST_F(XScreenSaver, ThePreviewDrawsIntoTheSettingsPanelsWindow) {
    XDisplay& display = display_.connection();
    for (const std::string& saver : savers) {
        SCOPED_TRACE(saver);
        const unsigned long window = display.createWindow(320, 240);
        SubprocessOptions options = environment();
        options.environment["XSCREENSAVER_WINDOW"] = hexWindowId(window);
        Subprocess preview(
            asUser(words(programsLine(saver) + " --window-id " + hexWindowId(window))), options);
        EXPECT_TRUE(eventually(10s, [&] {
            const Result<RgbImage> picture = display.screenshot(window);
            return picture && showsItsSaver(saver, *picture);
        })) << preview.standardError();
        const auto entry = processEntry(preview.pid());
        ASSERT_TRUE(entry && !entry->commandLine.empty());
        EXPECT_EQ(processExecutable(preview.pid()), host()) << "the preview's process is the host";
        EXPECT_EQ(entry->commandLine[0], saver) << "run under the hack's name";
        preview.sendSignal(SIGTERM);
        EXPECT_EQ(outcome(preview), "exit 0");
        EXPECT_EQ(preview.standardError(), "");
        display.destroyWindow(window);
    }
}

// The panel offers only settings under which the hack runs and its saver stays on the screen:
// Quenridge moves its shapes a step per frame, so at a frame rate far above its own they
// leave the screen before they are seen, and it is black all but now and then. The ends are
// looked at with the check boxes clear, where the frame-rate counter cannot pass for shapes.
// A hack starved of the processor (a sanitized build on a busy machine) misses pictures now
// and then, so half of them must show the saver: a setting that empties the screen shows it in
// none or one.
TEST_F(XScreenSaver, EverySettingThePanelOffersRunsTheHackAndKeepsItsSaverOnTheScreen) {
    XDisplay& display = display_.connection();
    const std::vector<PanelSetting> settings = {{"low", false}, {"default", true}, {"high", false}};
    for (const std::string& saver : savers) {
        const std::string description =
            readFile(prefix_ / "share/xscreensaver/config" / (saver + ".xml"));
        ASSERT_NE(description.find("arg-set=\"--fps\""), std::string::npos);
        for (const PanelSetting& setting : settings) {
            SCOPED_TRACE(testing::Message() << saver << ", " << setting);
            const unsigned long window = display.createWindow(640, 480);
            std::vector<std::string> argv = {hack(saver).string()};
            const std::vector<std::string> options = descriptionOptions(description, setting);
            argv.insert(argv.end(), options.begin(), options.end());
            argv.insert(argv.end(), {"--window-id", hexWindowId(window)});
            Subprocess run(argv, environment());
            EXPECT_TRUE(eventually(10s,
                                   [&] {
                                       const Result<RgbImage> picture = display.screenshot(window);
                                       return picture && showsItsSaver(saver, *picture);
                                   }))
                << "the window never shows the saver: " << run.standardError();
            EXPECT_GE(picturesShowingOfTen(display, window, saver), 5);
            run.sendSignal(SIGTERM);
            EXPECT_EQ(outcome(run), "exit 0");
            EXPECT_EQ(run.standardError(), "");
            display.destroyWindow(window);
        }
    }
}

}  // namespace

}  // namespace kit::test
