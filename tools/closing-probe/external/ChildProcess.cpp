#include "tools/closing-probe/external/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/foundation/SpawnSetup.h"

extern char** environ;

namespace kit::probe {

namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// An unlinked temporary file: the child reads its input from one and writes its messages
// into another, so that neither side waits on a pipe the other does not drain.
Descriptor anonymousFile() {
    char pattern[] = "/tmp/closing-probe-XXXXXX";
    const int fd = mkostemp(pattern, O_CLOEXEC);
    if (fd >= 0) unlink(pattern);
    return Descriptor(fd);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return lseek(fd, 0, SEEK_SET) == 0;
}

// Hands `reader` what comes through a pipe until its writers close it, or the reader fails.
Result<void> readPieces(int fd, const OutputReader& reader) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        if (auto taken = reader({buffer, static_cast<std::size_t>(n)}); !taken) return taken;
    }
}

// The whole of a file, from its start.
std::string readAll(int fd) {
    std::string text;
    if (lseek(fd, 0, SEEK_SET) != 0) return text;
    (void)readPieces(fd, [&text](std::string_view piece) -> Result<void> {
        text.append(piece);
        return {};
    });
    return text;
}

}  // namespace

std::string ProcessOutput::failure() const {
    std::string text =
        signal ? "signal " + std::to_string(signal) : "exit " + std::to_string(exitCode);
    std::string_view lines = err;
    while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.remove_suffix(1);
    if (!lines.empty()) {
        const std::size_t start = lines.find_last_of('\n');
        text += ": ";
        text += lines.substr(start == std::string_view::npos ? 0 : start + 1);
    }
    return text;
}

Result<ProcessOutput> runProcess(const std::vector<std::string>& argv, std::string_view input) {
    std::string out;
    Result<ProcessOutput> output = runProcess(argv, input, [&out](std::string_view piece) {
        out.append(piece);
        return Result<void>{};
    });
    if (output) output->out = std::move(out);
    return output;
}

Result<ProcessOutput> runProcess(const std::vector<std::string>& argv, std::string_view input,
                                 const OutputReader& reader) {
    const Descriptor in = anonymousFile();
    const Descriptor err = anonymousFile();
    int pipeEnds[2];
    if (in.get() < 0 || err.get() < 0 || !writeAll(in.get(), input) ||
        pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return Error{argv[0] + ": cannot set up its input and output: " + std::strerror(errno)};
    }
    Descriptor outRead(pipeEnds[0]);
    Descriptor outWrite(pipeEnds[1]);
    // A pipe of a megabyte, where the system allows it: pictures come by the megabyte, and a
    // pipe of 64 KiB switches between writer and reader for every few rows.
    fcntl(outWrite.get(), F_SETPIPE_SZ, 1 << 20);

    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, in.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, err.get(), STDERR_FILENO);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The probe's own process group, so that Ctrl-C at the terminal ends the renderer too;
    // the default signal dispositions, whatever the probe set for itself.
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> pointers;
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, pointers[0], &setup.actions, &setup.attributes,
                                   pointers.data(), environ);
    if (error != 0) return Error{argv[0] + ": cannot run it: " + std::strerror(error)};
    // Our copy of the pipe's writing end goes, so that reading ends when the child's does.
    outWrite.reset();

    Result<void> read = readPieces(outRead.get(), reader);
    // A program still writing, after the reader failed, ends on its broken pipe.
    outRead.reset();
    ProcessOutput output;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        output.exitCode = WEXITSTATUS(status);
    } else {
        output.exitCode = -1;
        output.signal = WTERMSIG(status);
    }
    if (!read) return read.error();
    output.err = readAll(err.get());
    return output;
}

std::string findProgram(const std::vector<std::string>& candidates) {
    const char* path = std::getenv("PATH");
    const std::string_view directories = path ? path : "/usr/bin:/bin";
    for (const std::string& name : candidates) {
        if (name.find('/') != std::string::npos) {
            if (access(name.c_str(), X_OK) == 0) return name;
            continue;
        }
        for (std::size_t start = 0; start <= directories.size();) {
            std::size_t end = directories.find(':', start);
            if (end == std::string_view::npos) end = directories.size();
            const std::string directory(directories.substr(start, end - start));
            const std::string file = (directory.empty() ? "." : directory) + "/" + name;
            if (access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file))
                return file;
            start = end + 1;
        }
    }
    return {};
}

}  // namespace kit::probe
