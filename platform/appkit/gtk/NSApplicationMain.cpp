#include "platform/appkit/gtk/NSApplicationMain.h"

#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/appkit/NSBundle.h"
#include "platform/appkit/gtk/ApplicationShell.h"
#include "platform/appkit/gtk/ProgramOptions.h"

namespace {
constexpr const char* applicationDescriptionName = "Info";

// "DISPLAY=\":0\"" or "DISPLAY unset", for telling why no display opened.
std::string setting(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(variable) + "=\"" + value + "\"" : std::string(variable) + " unset";
}
}  // namespace

int NSApplicationMain(int argc, char** argv) {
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
    g_set_prgname(program);
    if (const auto status = answerProgramOptions(argc, argv, *description)) return *status;
    // GTK would otherwise end the process with its own warning when it meets no display.
    if (!gtk_init_check()) {
        std::fprintf(stderr,
                     "%s: no display to open (%s, %s): run it in an X11 or Wayland session\n",
                     program, setting("DISPLAY").c_str(), setting("WAYLAND_DISPLAY").c_str());
        return 1;
    }
    auto shell = kit::ApplicationShell::create(*description, bundle);
    return shell->run(argc, argv);
}
