#include "platform/appkit/gtk/NSApplicationMain.h"

#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/appkit/NSBundle.h"
#include "platform/appkit/gtk/ApplicationShell.h"
#include "platform/appkit/gtk/DisplayLoss.h"
#include "platform/appkit/gtk/MenuBar.h"
#include "platform/appkit/gtk/ProgramOptions.h"
#include "platform/appkit/gtk/SessionBusAutolaunch.h"
#include "platform/appkit/gtk/StopSignals.h"

namespace {
constexpr const char* applicationDescriptionName = "Info";

// "DISPLAY=\":0\"" or "DISPLAY unset", for telling why no display opened.
std::string setting(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(variable) + "=\"" + value + "\"" : std::string(variable) + " unset";
}
// The menu bar that the description names, or nothing when it names none.
kit::Result<std::optional<kit::MenuBar>> menuBar(const kit::ApplicationDescription& description,
                                                 const NSBundle& bundle) {
    if (description.menus.empty()) return std::optional<kit::MenuBar>();
    const std::string quoted = "\"" + description.menus + "\"";
    const auto text = bundle.resource(description.menus);
    if (!text) return kit::Error{"the program carries no menus " + quoted};
    kit::Result<kit::MenuBar> bar = kit::MenuBar::load(*text);
    if (!bar) return kit::Error{"the menus " + quoted + " are malformed: " + bar.error().message};
    return std::optional<kit::MenuBar>(*std::move(bar));
}

}  // namespace

int NSApplicationMain(int argc, char** argv) {
    kit::preventSessionBusAutolaunch();
    kit::StopSignals stops;
    // A write past the file-size limit then fails with EFBIG where it is made, and is handled
    // there (a document's write reports it, the path log's failure is silent and leaves no
    // temporary file), instead of the signal ending the application unseen.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string name =
        argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "application";
    const char* program = name.c_str();
    const NSBundle& bundle = NSBundle::mainBundle();
    const auto text = bundle.resource(applicationDescriptionName);
    if (!text) {
        std::fprintf(stderr, "%s: the program carries no application description\n", program);
        return 1;
    }
    const kit::Result<kit::ApplicationDescription> description =
        kit::ApplicationDescription::parse(*text);
    if (!description) {
        std::fprintf(stderr, "%s: the application description is malformed: %s\n", program,
                     description.error().message.c_str());
        return 1;
    }
    const kit::Result<std::optional<kit::MenuBar>> menus = menuBar(*description, bundle);
    if (!menus) {
        std::fprintf(stderr, "%s: %s\n", program, menus.error().message.c_str());
        return 1;
    }
    g_set_prgname(program);
    if (const auto status = handleProgramOptions(argc, argv, *description)) return *status;
    // GTK would otherwise end the process with its own warning when it meets no display.
    if (!gtk_init_check()) {
        std::fprintf(stderr,
                     "%s: no display to open (%s, %s): run it in an X11 or Wayland session\n",
                     program, setting("DISPLAY").c_str(), setting("WAYLAND_DISPLAY").c_str());
        return 1;
    }
    kit::reportDisplayLoss(program);
    auto shell = kit::ApplicationShell::create(*description, *menus, bundle);
    stops.quit(shell.get());
    const int status = shell->run(argc, argv);
    stops.quit(nullptr);
    return status;
}
