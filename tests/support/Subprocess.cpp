#include "tests/support/Subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/foundation/SpawnSetup.h"

extern char** environ;

namespace kit::test {

namespace {

// An unlinked temporary file: the child writes into it, we read it from the start.
int anonymousFile() {
    char pattern[] = "/tmp/kit-subprocess-XXXXXX";
    const int fd = mkostemp(pattern, O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "mkostemp");
    unlink(pattern);
    return fd;
}

std::string contentsOf(int fd) {
    std::string text;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return text;
}

std::vector<std::string> environmentWith(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        if (!changes.contains(name)) result.push_back(variable);
    }
    for (const auto& [name, value] : changes) {
        if (value) result.push_back(name + "=" + *value);
    }
    return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

ExitStatus decode(int status) {
    return WIFEXITED(status) ? ExitStatus::withCode(WEXITSTATUS(status))
                             : ExitStatus::killedBy(WTERMSIG(status));
}

}  // namespace

std::string describe(const ExitStatus& status) {
    return status.exited ? "exit " + std::to_string(status.code)
                         : "signal " + std::to_string(status.signal);
}

Subprocess::Subprocess(const std::vector<std::string>& argv, const SubprocessOptions& options)
    : output_(anonymousFile()), error_(anonymousFile()) {
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, output_, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, error_, STDERR_FILENO);
    // dup2 of a descriptor onto itself clears its close-on-exec flag in the child.
    int firstClosed = STDERR_FILENO + 1;
    for (int fd : options.inheritedDescriptors) {
        posix_spawn_file_actions_adddup2(&setup.actions, fd, fd);
        firstClosed = std::max(firstClosed, fd + 1);
    }
    // Including what the test runner left open to us without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, firstClosed);
    if (!options.workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&setup.actions, options.workingDirectory.c_str());
    }
    // A group of its own, so that teardown also reaches whatever the child starts; signals
    // back at their defaults, whatever the test runner did to ours.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setflags(
        &setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = environmentWith(options.environment);
    std::vector<char*> argumentPointers = pointersTo(arguments);
    std::vector<char*> environmentPointers = pointersTo(environment);
    const int error = posix_spawnp(&pid_, argumentPointers[0], &setup.actions, &setup.attributes,
                                   argumentPointers.data(), environmentPointers.data());
    if (error != 0) {
        close(output_);
        close(error_);
        throw std::system_error(error, std::generic_category(), "cannot start " + argv.at(0));
    }
}

Subprocess::~Subprocess() {
    // Until it is reaped the child's id cannot be reused, so these reach only its group.
    if (!status_) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close(output_);
    close(error_);
}

std::optional<ExitStatus> Subprocess::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        const pid_t reaped = waitpid(pid_, &status, WNOHANG);
        if (reaped == pid_) {
            status_ = decode(status);
        } else if (reaped < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return status_;
}

void Subprocess::sendSignal(int signal) {
    if (!status_) kill(pid_, signal);
}

std::string Subprocess::standardOutput() const {
    return contentsOf(output_);
}

std::string Subprocess::standardError() const {
    return contentsOf(error_);
}

std::string outcome(Subprocess& program, std::chrono::milliseconds timeout) {
    const std::optional<ExitStatus> status = program.waitFor(timeout);
    return status ? describe(*status) : "running";
}

}  // namespace kit::test
