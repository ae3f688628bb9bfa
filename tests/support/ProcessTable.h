#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kit::test {

/// What /proc shows of one process, read at one moment.
struct ProcessEntry {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = '?';  ///< 'R', 'S', … and 'Z' for one that has ended but is not yet reaped
    std::string name;  ///< the kernel's short name, as /proc/PID/comm has it
    std::vector<std::string> commandLine;
};

/// The process `pid`, or nothing once it is gone.
std::optional<ProcessEntry> processEntry(pid_t pid);

/// The program that `pid` runs, whatever name it was run under (its command line's first
/// argument); empty once it is gone.
std::filesystem::path processExecutable(pid_t pid);

/// Every live process (not ended) whose command line holds `text` in one of its arguments.
std::vector<ProcessEntry> liveProcessesMentioning(const std::string& text);

/// The value of `name` in the environment that `pid` started with; nothing when it has none
/// or is gone.
std::optional<std::string> environmentValue(pid_t pid, const std::string& name);

/// Every live process whose environment sets `name` to `value`: what a program started with
/// such a variable started in turn, wherever it ran off to.
std::vector<ProcessEntry> liveProcessesWithEnvironment(const std::string& name,
                                                       const std::string& value);

/// Whether `pid` has taken `signal` in hand: it catches or ignores it, as /proc shows
/// (SigCgt, SigIgn). False once it is gone.
bool handlesSignal(pid_t pid, int signal);

/// Whether a System V shared-memory segment that `pid` created still exists.
bool hasSharedMemoryOf(pid_t pid);

}  // namespace kit::test
