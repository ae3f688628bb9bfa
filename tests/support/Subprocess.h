#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kit::test {

/// How a child process ended: its exit code, or the signal that killed it.
struct ExitStatus {
    bool exited = false;  ///< true: `code` holds the exit code; false: `signal` killed it
    int code = 0;
    int signal = 0;

    static ExitStatus withCode(int code) { return {true, code, 0}; }
    static ExitStatus killedBy(int signal) { return {false, 0, signal}; }
    bool operator==(const ExitStatus&) const = default;
};

/// "exit 3" or "signal 9", for test messages.
std::string describe(const ExitStatus& status);

/// What a Subprocess runs in, beyond its argument vector.
struct SubprocessOptions {
    /// Changes to this process's environment: a value sets the variable, nothing removes it.
    std::map<std::string, std::optional<std::string>> environment;
    /// The child's current directory; empty keeps ours.
    std::filesystem::path workingDirectory;
    /// Descriptors of ours that the child keeps under the same numbers (all others close).
    std::vector<int> inheritedDescriptors;
};

/// A child process, run straight from its argument vector (no shell), with standard input
/// from /dev/null and standard output and error captured in files that can be read at any
/// time. It runs in a process group of its own; destroying the object kills that group and
/// reaps the child, so no test leaves a process behind.
class Subprocess {
  public:
    /// Starts argv[0], looked up in PATH when it holds no slash. Throws std::system_error
    /// when it cannot be started.
    explicit Subprocess(const std::vector<std::string>& argv,
                        const SubprocessOptions& options = {});
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t pid() const { return pid_; }

    /// Waits up to `timeout` for the child to end; its status, or nothing if it still runs.
    /// Once it has ended, every later call returns the same status at once.
    std::optional<ExitStatus> waitFor(std::chrono::milliseconds timeout);

    /// Sends a signal to the child (not its group); does nothing once it has been reaped.
    void sendSignal(int signal);

    /// What the child has written to standard output and error so far.
    std::string standardOutput() const;
    std::string standardError() const;

  private:
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    int output_ = -1;
    int error_ = -1;
};

/// How `program` ended ("exit 0", "signal 9"), waiting up to `timeout` for it; "running" if it
/// has not ended by then. For test messages and comparisons.
std::string outcome(Subprocess& program,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace kit::test
