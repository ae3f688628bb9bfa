// An XScreenSaver hack for one of the kit's savers (KIT_HACK_SAVER names it): it takes the
// options that XScreenSaver and its settings panel pass, and replaces itself with the saver
// host running that saver, so that the process XScreenSaver started is the one that draws
// and the one it stops (docs/saver-host.md, "XScreenSaver").
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/foundation/ProgramVersion.h"
#include "tools/xscreensaver/HackCommand.h"
#include "tools/xscreensaver/SaverHostProgram.h"

int main(int argc, char** argv) {
    const kit::Result<kit::HackCommand> command =
        kit::hackCommand(KIT_HACK_SAVER, std::vector<std::string>(argv + 1, argv + argc));
    if (!command) {
        std::cerr << KIT_HACK_SAVER << ": " << command.error().message << '\n';
        return 2;
    }
    if (command->help) {
        std::cout << kit::hackUsage(KIT_HACK_SAVER);
        return 0;
    }
    if (command->version) {
        std::cout << kit::versionLine(KIT_HACK_SAVER) << '\n';
        return 0;
    }
    if (command->display) setenv("DISPLAY", command->display->c_str(), 1);

    // The host runs under the hack's name, which begins every line it writes: the name that
    // the user and XScreenSaver know.
    const std::string host = kit::saverHostProgram().string();
    std::string name = KIT_HACK_SAVER;
    std::vector<char*> hostArgv{name.data()};
    for (const std::string& argument : command->hostArguments) {
        hostArgv.push_back(const_cast<char*>(argument.c_str()));
    }
    hostArgv.push_back(nullptr);
    execv(host.c_str(), hostArgv.data());
    std::cerr << KIT_HACK_SAVER << ": cannot run " << host << ": " << std::strerror(errno) << '\n';
    return 2;
}
