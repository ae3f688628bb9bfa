// MATE's screen saver as a user of the package meets it: its preferences list the savers from
// their desktop entries (MATE's menu of category Screensaver) and preview the one chosen by
// running its hack into the preview, which XSCREENSAVER_WINDOW names. MATE runs only hacks
// in the folders it knows, Debian's /usr/libexec/xscreensaver among them, so the package is
// installed on the machine for it, as root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/install/ShippedSavers.h"
#include "tests/install/SystemInstallation.h"
#include "tests/support/Eventually.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/SaverPicture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/VirtualDisplay.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The host that `parent` runs for `saver`, started as MATE starts a hack; nothing while there
/// is none. The hack replaces itself with the host, so the process MATE started is the host.
std::optional<ProcessEntry> hostStartedBy(pid_t parent, const std::string& saver) {
    // The hack's programs line, which the hack hands to the host, run under the hack's name.
    const std::vector<std::string> commandLine = {saver, saver, "--root"};
    for (const ProcessEntry& entry : liveProcessesMentioning(saver)) {
        if (entry.parent == parent && entry.commandLine == commandLine &&
            processExecutable(entry.pid) == "/usr/bin/saver-host") {
            return entry;
        }
    }
    return {};
}

class MateScreensaver : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "installing the package needs root";
        system_.emplace();
        if (SystemInstallation::isInstalled()) {
            GTEST_SKIP() << packageName << " is installed already: the test leaves it alone";
        }
        const fs::path deb = packageFile(KIT_PACKAGE_DIR, KIT_VERSION);
        ASSERT_FALSE(deb.empty()) << "no single package in " << KIT_PACKAGE_DIR;
        const ProgramOutcome install = system_->install(deb);
        ASSERT_EQ(install.status, ExitStatus::withCode(0)) << install.output << install.error;
    }

    /// The preferences of a user whose one saver, MATE's theme "screensavers-SAVER", is
    /// `saver`, on the test's display. GSettings keeps them in a key file of the test's own.
    std::unique_ptr<Subprocess> preferencesChoosing(const std::string& saver) const {
        const fs::path settings = home_ / ".config/glib-2.0/settings";
        fs::create_directories(settings);
        std::ofstream(settings / "keyfile") << "[org/mate/screensaver]\n"
                                               "mode='single'\n"
                                               "themes=['screensavers-"
                                            << saver << "']\n";
        SubprocessOptions options;
        options.environment = {{"DISPLAY", display_.name()},
                               {"HOME", home_.path().string()},
                               {"XDG_CONFIG_HOME", (home_ / ".config").string()},
                               {"XDG_DATA_DIRS", std::nullopt},
                               {"GSETTINGS_BACKEND", "keyfile"},
                               {"NO_AT_BRIDGE", "1"},
                               {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                               {"XSCREENSAVER_WINDOW", std::nullopt},
                               {"WAYLAND_DISPLAY", std::nullopt}};
        return std::make_unique<Subprocess>(
            std::vector<std::string>{"mate-screensaver-preferences"}, options);
    }

    std::optional<SystemInstallation> system_;
    VirtualDisplay display_{800, 600};
    const ScratchDirectory home_;
};

TEST_F(MateScreensaver, ItsPreferencesListEachSaverAndPreviewItInTheWindowTheyName) {
    for (const std::string& saver : shippedSavers) {
        SCOPED_TRACE(saver);
        auto preferences = preferencesChoosing(saver);
        std::optional<ProcessEntry> host;
        ASSERT_TRUE(eventually(15s,
                               [&] {
                                   host = hostStartedBy(preferences->pid(), saver);
                                   return host.has_value();
                               }))
            << "the preferences started no preview of " << saver << ": "
            << preferences->standardError();

        const std::optional<std::string> window =
            environmentValue(host->pid, "XSCREENSAVER_WINDOW");
        ASSERT_TRUE(window) << "MATE names the preview's window in XSCREENSAVER_WINDOW";
        const unsigned long id = std::stoul(*window, nullptr, 16);
        EXPECT_TRUE(eventually(10s, [&] {
            const Result<RgbImage> picture = display_.connection().screenshot(id);
            return picture && showsItsSaver(saver, *picture);
        })) << "the preview does not show the saver";

        // The host first, so that no preview outlives the test's display.
        ASSERT_EQ(kill(host->pid, SIGTERM), 0);
        EXPECT_TRUE(eventually(5s, [&] {
            const auto entry = processEntry(host->pid);
            return !entry || entry->state == 'Z';
        })) << "the host did not stop on SIGTERM";
        preferences->sendSignal(SIGTERM);
        outcome(*preferences);
    }
}

}  // namespace

}  // namespace kit::test
