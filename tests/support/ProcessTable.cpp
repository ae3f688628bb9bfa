#include "tests/support/ProcessTable.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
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

namespace {

std::vector<ProcessEntry> liveProcessesWhere(
    const std::function<bool(const ProcessEntry&)>& holds) {
    std::vector<ProcessEntry> found;
    std::error_code error;
    for (const auto& item : fs::directory_iterator("/proc", error)) {
        const std::string name = item.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto entry = processEntry(static_cast<pid_t>(std::stol(name)));
        if (entry && entry->state != 'Z' && holds(*entry)) found.push_back(*entry);
    }
    return found;
}

// The signal mask that /proc/PID/status gives under `field` ("SigCgt:"), in hexadecimal.
std::uint64_t signalMask(pid_t pid, const std::string& field) {
    std::istringstream status(readFile(fs::path("/proc") / std::to_string(pid) / "status"));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stoull(line.substr(field.size()), nullptr, 16);
    }
    return 0;
}

}  // namespace

std::filesystem::path processExecutable(pid_t pid) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

std::vector<ProcessEntry> liveProcessesMentioning(const std::string& text) {
    return liveProcessesWhere([&](const ProcessEntry& entry) {
        return std::any_of(
            entry.commandLine.begin(), entry.commandLine.end(),
            [&](const std::string& argument) { return argument.find(text) != std::string::npos; });
    });
}

std::vector<ProcessEntry> liveProcessesWithEnvironment(const std::string& name,
                                                       const std::string& value) {
    return liveProcessesWhere(
        [&](const ProcessEntry& entry) { return environmentValue(entry.pid, name) == value; });
}

bool handlesSignal(pid_t pid, int signal) {
    const std::uint64_t bit = std::uint64_t{1} << (signal - 1);
    return ((signalMask(pid, "SigCgt:") | signalMask(pid, "SigIgn:")) & bit) != 0;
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
