#include "platform/appkit/gtk/ProgramOptions.h"

#include <glib.h>

#include <iostream>
#include <memory>
#include <string>

namespace kit {

namespace {

struct ContextDeleter {
    void operator()(GOptionContext* context) const { g_option_context_free(context); }
};

std::string helpSummary(const ApplicationDescription& description) {
    const std::string summary = description.summary.empty() ? "" : description.summary + "\n\n";
    return summary +
           "Each FILE opens as a document in a window of its own; with none, a new untitled "
           "document opens.";
}

}  // namespace

std::optional<int> handleProgramOptions(int argc, char** argv,
                                        const ApplicationDescription& description) {
    gboolean help = FALSE, version = FALSE;
    const GOptionEntry entries[] = {
        {"help", 'h', 0, G_OPTION_ARG_NONE, &help, "Show this help and exit", nullptr},
        {"version", 0, 0, G_OPTION_ARG_NONE, &version, "Show the version and exit", nullptr},
        {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr}};
    const std::unique_ptr<GOptionContext, ContextDeleter> context(g_option_context_new("[FILE…]"));
    // Its own --help would end the process from inside the parser.
    g_option_context_set_help_enabled(context.get(), FALSE);
    g_option_context_set_summary(context.get(), helpSummary(description).c_str());
    g_option_context_add_main_entries(context.get(), entries, nullptr);

    // The parser takes out what it reads, so it reads a copy; the application loop gets the
    // arguments as they came.
    char** arguments = g_new0(char*, argc + 1);
    for (int i = 0; i < argc; ++i) arguments[i] = g_strdup(argv[i]);
    GError* error = nullptr;
    const bool parsed = g_option_context_parse_strv(context.get(), &arguments, &error);
    g_strfreev(arguments);
    const char* program = g_get_prgname() ? g_get_prgname() : "application";
    if (!parsed) {
        std::cerr << program << ": " << error->message << " (see " << program << " --help)"
                  << std::endl;
        g_error_free(error);
        return 1;
    }
    if (help) {
        char* text = g_option_context_get_help(context.get(), TRUE, nullptr);
        std::cout << text;
        g_free(text);
        return 0;
    }
    if (version) {
        std::cout << description.name << " " << description.version << std::endl;
        return 0;
    }
    return std::nullopt;
}

}  // namespace kit
