#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace kit::test {

/// A pipe whose two ends close themselves when they go. Both are close-on-exec: a child
/// keeps one only when it is passed on (SubprocessOptions::inheritedDescriptors).
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        readEnd = fds[0];
        writeEnd = fds[1];
    }
    ~Pipe() {
        closeWriteEnd();
        close(readEnd);
    }
    /// Closes our write end, so that the read end ends once the last writer's has gone.
    void closeWriteEnd() {
        if (writeEnd >= 0) close(writeEnd);
        writeEnd = -1;
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

}  // namespace kit::test
