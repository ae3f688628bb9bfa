#include "tools/xscreensaver/HackCommand.h"

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/OptionValues.h"

namespace kit {

Result<HackCommand> hackCommand(const std::string& saver,
                                const std::vector<std::string>& arguments) {
    HackCommand command{{saver}, {}};
    const auto ignore = [](const std::string&, const std::string&) {};
    const auto help = [&command](const std::string&, const std::string&) { command.help = true; };
    const CommandLineSyntax syntax{
        {
            {"display", true,
             [&command](const std::string& option, const std::string& value) {
                 if (value.empty()) badOptionValue(option, "a display name", value);
                 command.display = value;
             }},
            {"install", false, ignore},
            {"mono", false, ignore},
            {"visual", true, ignore},
            {"help", false, help},
            {"h", false, help},
            {"version", false,
             [&command](const std::string&, const std::string&) { command.version = true; }},
        },
        {},
        [&command](const std::string& argument) { command.hostArguments.push_back(argument); },
    };
    if (Result<void> read = readCommandLine(arguments, syntax); !read) return read.error();
    return command;
}

std::string hackUsage(const std::string& saver) {
    return "usage: " + saver + " [options]\n" + "Shows the " + saver +
           " screen saver as XScreenSaver runs it, through the kit's saver\n"
           "host: in a window, on the root window, or in the window XScreenSaver gives it.\n"
           "  -root             the root window\n"
           "  -window-id ID     an existing X window, decimal or 0x-hex (XSCREENSAVER_WINDOW\n"
           "                    means the same)\n"
           "  -display D        the X display to draw on (default: DISPLAY)\n"
           "  -fps              show the measured frames per second\n"
           "  -delay USECS      microseconds between frames, in place of the saver's own\n"
           "  -install, -mono, -visual V\n"
           "                    accepted, as XScreenSaver passes them, and ignored\n"
           "  -help             this text\n"
           "  -version          the version\n"
           "Options take one dash or two. Any other option of saver-host(1) is passed on to\n"
           "it.\n";
}

}  // namespace kit
