#include "tools/saver-host/HostOptions.h"

#include <limits>
#include <string_view>

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/OptionValues.h"
#include "platform/foundation/TerminalQuote.h"
#include "platform/foundation/UsageError.h"
#include "tools/saver-host/HostError.h"

namespace kit {

namespace {

// Beyond X's own window size limit, and so the picture's byte count fits comfortably.
constexpr std::int64_t largestSide = 32767;
// About 31 years, as the message for a longer one says: any longer and the clock in
// nanoseconds would not hold it.
constexpr double longestRun = 1e9;
// So that no frame's due time in nanoseconds can leave a 64-bit count.
constexpr std::int64_t mostFrames = 1'000'000'000'000;
// An hour, in microseconds: the longest frame interval the host keeps to anyway.
constexpr std::int64_t longestDelay = 3'600'000'000;

[[noreturn]] void bad(const std::string& message) {
    throw UsageError(message);
}

std::optional<NSSize> parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return {};
    const auto width = numberIn<std::int64_t>(text.substr(0, x));
    const auto height = numberIn<std::int64_t>(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > largestSide ||
        *height > largestSide) {
        return {};
    }
    return NSSize{static_cast<float>(*width), static_cast<float>(*height)};
}

NSSize sizeOption(const std::string& option, const std::string& value) {
    const auto size = parseSize(value);
    if (!size) badOptionValue(option, "WxH (1 to 32767 each)", value);
    return *size;
}

std::vector<NSSize> screensOption(const std::string& option, const std::string& value) {
    std::vector<NSSize> screens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        screens.push_back(sizeOption(option, value.substr(start, comma - start)));
        if (comma == std::string::npos) return screens;
        start = comma + 1;
    }
}

std::optional<std::uint32_t> parseWindowId(std::string_view text) {
    std::optional<std::uint64_t> id;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        id = numberIn<std::uint64_t>(text.substr(2), 16);
    } else {
        id = numberIn<std::uint64_t>(text);
    }
    // X resource ids have their top three bits clear, and 0 is no window.
    if (!id || *id == 0 || *id > 0x1FFFFFFF) return {};
    return static_cast<std::uint32_t>(*id);
}

std::uint32_t windowIdOption(const std::string& option, const std::string& value) {
    const auto id = parseWindowId(value);
    if (!id) badOptionValue(option, "a window id, decimal or 0x-hex", value);
    return *id;
}

std::int64_t framesOption(const std::string& option, const std::string& value) {
    return wholeNumberValue<std::int64_t>(option, value, 0, mostFrames, "a whole number of frames");
}

double secondsOption(const std::string& option, const std::string& value) {
    const auto seconds = numberIn<double>(value);
    if (!seconds || !(*seconds > 0 && *seconds <= longestRun)) {
        badOptionValue(option, "seconds above 0 and at most 1000000000 (about 31 years)", value);
    }
    return *seconds;
}

double delayOption(const std::string& option, const std::string& value) {
    const std::int64_t delay = wholeNumberValue<std::int64_t>(option, value, 0, longestDelay,
                                                              "microseconds from 0 to 3600000000");
    return static_cast<double>(delay) / 1e6;
}

unsigned seedOption(const std::string& option, const std::string& value) {
    return wholeNumberValue<unsigned>(option, value, 0, std::numeric_limits<unsigned>::max());
}

bool drawsIntoAGivenWindow(HostMode mode) {
    return mode == HostMode::root || mode == HostMode::windowId;
}

void rendererOption(HostOptions& options, const std::string& option, const std::string& value) {
    if (value == "help") {
        options.listRenderers = true;
        return;
    }
    if (!RendererFactory::has(value)) {
        bad(option + ": " + RendererFactory::unknownName(quoteForTerminal(value)).message);
    }
    options.renderer = value;
}

// The handler of an option whose value `parse` reads into `member`.
template <auto member, auto parse>
auto store(HostOptions& options) {
    return [&options](const std::string& option, const std::string& value) {
        options.*member = parse(option, value);
    };
}

// The handler of an option that sets `member`.
template <auto member>
auto set(HostOptions& options) {
    return [&options](const std::string&, const std::string&) { options.*member = true; };
}

HostOptions parse(const std::vector<std::string>& arguments,
                  const std::optional<std::string>& screensaverWindow) {
    HostOptions options;
    std::optional<HostMode> mode;
    const auto setMode = [&](HostMode chosen) {
        return [&mode, chosen](const std::string& option, const std::string&) {
            if (mode && *mode != chosen &&
                !(drawsIntoAGivenWindow(*mode) && drawsIntoAGivenWindow(chosen))) {
                bad(option + ": only one of --window, --headless and --root or --window-id");
            }
            // XScreenSaver's settings panel appends --window-id to a programs line that holds
            // --root: the window id wins, in whichever order they come.
            if (!mode || chosen == HostMode::windowId) mode = chosen;
        };
    };
    const auto windowId = [&](const std::string& option, const std::string& value) {
        options.windowId = windowIdOption(option, value);
        setMode(HostMode::windowId)(option, value);
    };
    const CommandLineSyntax syntax{
        {
            {"window", false, setMode(HostMode::window)},
            {"root", false, setMode(HostMode::root)},
            {"window-id", true, windowId},
            {"headless", false, setMode(HostMode::headless)},
            {"preview", false, set<&HostOptions::preview>(options)},
            {"size", true, store<&HostOptions::size, sizeOption>(options)},
            {"screens", true, store<&HostOptions::screens, screensOption>(options)},
            {"frames", true, store<&HostOptions::frames, framesOption>(options)},
            {"seconds", true, store<&HostOptions::seconds, secondsOption>(options)},
            {"record", true, store<&HostOptions::record, fileValue>(options)},
            {"png", true, store<&HostOptions::png, fileValue>(options)},
            {"fps", false, set<&HostOptions::fps>(options)},
            {"delay", true, store<&HostOptions::frameInterval, delayOption>(options)},
            {"seed", true, store<&HostOptions::seed, seedOption>(options)},
            {"renderer", true,
             [&options](const std::string& option, const std::string& value) {
                 rendererOption(options, option, value);
             }},
            {"help", false, set<&HostOptions::help>(options)},
            {"h", false, set<&HostOptions::help>(options)},
            {"version", false, set<&HostOptions::version>(options)},
        },
        [&options](const std::string& module) {
            if (!options.module.empty()) bad("more than one module: " + quoteForTerminal(module));
            options.module = module;
        },
        {},
    };
    if (const Result<void> read = readCommandLine(arguments, syntax); !read) {
        bad(read.error().message);
    }
    if (options.help || options.version || options.listRenderers) return options;

    if (screensaverWindow && !screensaverWindow->empty() && (!mode || *mode == HostMode::root)) {
        options.windowId = windowIdOption("XSCREENSAVER_WINDOW", *screensaverWindow);
        mode = HostMode::windowId;
    }
    options.mode = mode.value_or(HostMode::window);
    if (!options.screens.empty() && options.mode != HostMode::headless)
        bad("--screens: only with --headless");
    if (options.frameInterval && options.mode == HostMode::headless)
        bad("--delay: only on a display");
    if (options.mode == HostMode::headless && !options.frames && !options.seconds) {
        options.frames = 600;
    }
    if (options.module.empty()) bad("no module given (try --help)");
    return options;
}

}  // namespace

HostOptions parseHostOptions(const std::vector<std::string>& arguments,
                             const std::optional<std::string>& screensaverWindow) {
    try {
        return parse(arguments, screensaverWindow);
    } catch (const UsageError& usage) {
        throw HostError(ExitStatus::badUsage, usage.what());
    }
}

std::string hostUsage() {
    return "usage: saver-host [options] MODULE\n"
           "MODULE is a bundle directory (NAME.saver) or a saver's name, such as mirvane.\n"
           "  --window           a window of --size (the default); Escape or q stops\n"
           "  --root             the root window\n"
           "  --window-id ID     an existing X window, decimal or 0x-hex\n"
           "                     (XSCREENSAVER_WINDOW means the same; a window id wins over\n"
           "                     --root)\n"
           "  --headless         no display, on a virtual clock\n"
           "  --preview          tell the saver it runs in a preview\n"
           "  --size WxH         the view's size (default 1280x720)\n"
           "  --screens WxH,...  headless: the screens, in order\n"
           "  --frames N         stop after N animation frames (headless default 600)\n"
           "  --seconds S        stop after S seconds of real time\n"
           "  --record FILE      write every display pass as JSON Lines (- for stdout)\n"
           "  --png FILE         write the last pass as PNG; %d in FILE writes every pass\n"
           "  --fps              show the measured frames per second\n"
           "  --renderer NAME    what paints the passes (default cairo); help lists them\n"
           "  --delay USECS      on a display: microseconds between frames, in place of the\n"
           "                     saver's own interval\n"
           "  --seed N           seed random() with N first (otherwise a display run seeds\n"
           "                     afresh and a headless one not at all)\n"
           "  --help             this text\n"
           "  --version          the version\n";
}

}  // namespace kit
