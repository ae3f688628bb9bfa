// saver-host: loads a saver module and runs it in a window, on the root window, in another
// program's window, or headless on a virtual clock (docs/saver-host.md).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/appkit/NSScreen.h"
#include "platform/foundation/ProgramVersion.h"
#include "platform/screensaver/SaverBundle.h"
#include "tools/saver-host/HeadlessRun.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/HostOptions.h"
#include "tools/saver-host/OutputFile.h"
#include "tools/saver-host/PassOutput.h"
#include "tools/saver-host/RandomSeed.h"
#include "tools/saver-host/RecordingOutput.h"
#include "tools/saver-host/SaverFolders.h"
#include "tools/saver-host/SaverViewMaking.h"
#include "tools/saver-host/SignalWatch.h"
#include "tools/saver-host/WaitCutoff.h"
#include "tools/saver-host/x11/LostConnection.h"
#include "tools/saver-host/x11/RandrScreenCache.h"
#include "tools/saver-host/x11/RealTimeRun.h"
#include "tools/saver-host/x11/XConnection.h"
#include "tools/saver-host/x11/XTarget.h"

namespace kit {
namespace {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::unique_ptr<XTarget> makeTarget(XConnection& x, const HostOptions& options,
                                    const std::string& title) {
    switch (options.mode) {
        case HostMode::root:
            return XTarget::rootWindow(x);
        case HostMode::windowId:
            return XTarget::existingWindow(x, options.windowId);
        default:
            return XTarget::createWindow(x, options.size, title);
    }
}

void runOnDisplay(const SaverBundle& bundle, const HostOptions& options, PassOutput& output,
                  const SignalWatch& signals) {
    XConnection x;
    RandrScreenCache screenCache(x.display());
    const ScopedOverride<NSScreen::Source> screens(
        [&screenCache]() -> const std::vector<NSScreen>& { return screenCache.screens(); });
    const std::string title =
        bundle.description().name.empty() ? options.module : bundle.description().name;
    // The view comes first where its size is known without a window, so a view that refuses
    // to initialise opens none.
    SaverViewPointer view;
    if (options.mode == HostMode::window) {
        view = makeSaverView(bundle, NSRect{{0, 0}, options.size}, options.preview);
    }
    const std::unique_ptr<XTarget> target = makeTarget(x, options, title);
    if (!view) view = makeSaverView(bundle, NSRect{{0, 0}, target->size()}, options.preview);
    runRealTime(x, *target, screenCache, std::move(view),
                {options.frames, options.seconds, options.fps, options.frameInterval}, output,
                signals);
}

/// Runs the saver headless or on the display, as the options say, until it stops.
void runSaver(const std::string& program, const SaverBundle& bundle, const HostOptions& options,
              PassOutput& output, const SignalWatch& signals) {
    if (options.mode == HostMode::headless) {
        if (options.seconds) signals.endIn(*options.seconds);
        const auto started = std::chrono::steady_clock::now();
        const std::int64_t frames = runHeadless(
            [&bundle](NSRect frame, bool preview) { return makeSaverView(bundle, frame, preview); },
            {options.size, options.preview, options.screens, options.frames, options.seconds},
            output, [&signals] { return signals.stopRequested(); });
        if (options.fps) {
            // There is no picture to show it on: the rate goes to standard error.
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cerr << program << ": " << frames << " frames in " << seconds << " s, "
                      << static_cast<double>(frames) / seconds << " fps\n";
        }
    } else {
        runOnDisplay(bundle, options, output, signals);
    }
}

ExitStatus run(const std::string& program, const std::vector<std::string>& arguments) {
    const HostOptions options =
        parseHostOptions(arguments, environmentVariable("XSCREENSAVER_WINDOW"));
    if (options.help) {
        std::cout << hostUsage();
        return ExitStatus::stopped;
    }
    if (options.version) {
        std::cout << versionLine(program) << '\n';
        return ExitStatus::stopped;
    }
    if (options.listRenderers) {
        for (const std::string& name : RendererFactory::names()) std::cout << name << '\n';
        return ExitStatus::stopped;
    }
    // Watched from here on: what comes before ends at once, and a watch costs a thread.
    const SignalWatch signals;
    const std::filesystem::path directory =
        valueOrExit(SaverBundle::locate(options.module, saverFolders()), ExitStatus::badUsage);
    const SaverBundle bundle = valueOrExit(SaverBundle::load(directory), ExitStatus::badUsage);

    // Outputs that cannot be written are refused before the saver runs.
    if (!options.png.empty()) {
        outputFile(options.png.find("%d") == std::string::npos
                       ? options.png
                       : PngWriter::numberedName(options.png, 0));
    }
    RecordingOutput recording(options.record);
    PassOutput output({.record = recording.stream(),
                       .recordName = recording.name(),
                       .paint = options.mode != HostMode::headless || !options.png.empty(),
                       .renderer = options.renderer,
                       .png = options.png});
    // A run that fails once passes have run keeps what it can: the recording of the passes so
    // far, and the last picture when that pass was painted whole. One that fails before
    // replaces nothing. The failure that ended the run is the one to report.
    const auto keepWhatCan = [&output, &recording] {
        if (output.passCount() == 0) {
            recording.abandon();
            return;
        }
        try {
            output.finish();
        } catch (const HostError&) {
        }
        try {
            recording.finish();
        } catch (const HostError&) {
        }
    };
    const LostConnection lostConnection(keepWhatCan);
    seedRandom(options);
    try {
        runSaver(program, bundle, options, output, signals);
    } catch (const HostError&) {
        keepWhatCan();
        throw;
    }
    output.finish();
    recording.finish();
    return ExitStatus::stopped;
}

}  // namespace
}  // namespace kit

int main(int argc, char** argv) {
    // Once a stop had to cut the waits on a peer short, what failed for that is the stop.
    const auto stopped = static_cast<int>(kit::ExitStatus::stopped);
    // The name it was run by: an XScreenSaver hack runs the host as itself, so that what the
    // host says begins with the name that the user or XScreenSaver knows.
    const std::string program = argc > 0 && *argv[0] != '\0'
                                    ? std::filesystem::path(argv[0]).filename().string()
                                    : "saver-host";
    try {
        return static_cast<int>(
            kit::run(program, std::vector<std::string>(argv + std::min(argc, 1), argv + argc)));
    } catch (const kit::HostError& error) {
        if (kit::WaitCutoff::cutShort()) return stopped;
        std::cerr << program << ": " << error.what() << '\n';
        return static_cast<int>(error.status());
    } catch (const std::exception& error) {
        if (kit::WaitCutoff::cutShort()) return stopped;
        std::cerr << program << ": " << error.what() << '\n';
        return static_cast<int>(kit::ExitStatus::failed);
    }
}
