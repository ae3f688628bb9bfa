#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace kit {

/// What an XScreenSaver hack program does.
struct HackCommand {
    /// The host's arguments: the saver's name, then the options to pass on.
    std::vector<std::string> hostArguments;
    /// The X display from -display, for DISPLAY; nothing to keep the environment's.
    std::optional<std::string> display;
    /// --help: print the hack's usage (hackUsage) rather than run the saver.
    bool help = false;
    /// --version: print the hack's version line rather than run the saver.
    bool version = false;
};

/// Reads a hack's arguments (after the program name) the way XScreenSaver's hacks take them,
/// through the kit's command-line reader, one or two dashes: -display D names the display;
/// -install, -mono and -visual V are accepted and dropped, since the host always draws in
/// true colour on the screen's default visual; -help and -version are the hack's own.
/// Everything else, and all after "--", goes on to the host, which checks it (--root,
/// --window-id, --fps, --delay and the rest of its options). An option that lacks its value
/// is an error of one line.
Result<HackCommand> hackCommand(const std::string& saver,
                                const std::vector<std::string>& arguments);

/// The hack's usage text, several lines, for the saver it runs.
std::string hackUsage(const std::string& saver);

}  // namespace kit
