#include "tests/support/ProcessTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace fs = std::filesystem;

std::optional<ProcessEntry> processEntry(pid_t pid) {
    const fs::path folder = fs::path("/proc") / std::to_string(pid);
    // "PID (NAME) STATE PARENT …": the name may hold blanks and parentheses, so it ends at the
    // last closing parenthesis.
    const std::string stat = readFile(folder / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return {};
    ProcessEntry entry;
    entry.pid = pid;
    std::istringstream rest(stat.substr(close + 1));
    rest >> entry.state >> entry.parent;
    const std::size_t open = stat.find('(');
    entry.name = stat.substr(open + 1, close - open - 1);
    std::istringstream arguments(readFile(folder / "cmdline"));
    for (std::string argument; std::getline(arguments, argument, '\0');) {
        entry.commandLine.push_back(argument);
    }
    return entry;
}

std::vector<ProcessEntry> liveProcessesMentioning(const std::string& text) {
    std::vector<ProcessEntry> found;
    std::error_code error;
    for (const auto& item : fs::directory_iterator("/proc", error)) {
        const std::string name = item.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto entry = processEntry(static_cast<pid_t>(std::stol(name)));
        if (!entry || entry->state == 'Z') continue;
        for (const std::string& argument : entry->commandLine) {
            if (argument.find(text) != std::string::npos) {
                found.push_back(*entry);
                break;
            }
        }
    }
    return found;
}

std::optional<std::string> environmentValue(pid_t pid, const std::string& name) {
    std::istringstream variables(readFile(fs::path("/proc") / std::to_string(pid) / "environ"));
    const std::string prefix = name + "=";
    for (std::string variable; std::getline(variables, variable, '\0');) {
        if (variable.starts_with(prefix)) return variable.substr(prefix.size());
    }
    return {};
}

bool hasSharedMemoryOf(pid_t pid) {
    // A heading, then one line per segment: key shmid perms size cpid lpid …
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key = 0, id = 0, permissions = 0, size = 0, creator = 0;
        if (fields >> key >> id >> permissions >> size >> creator && creator == pid) return true;
    }
    return false;
}

}  // namespace kit::test
