#pragma once

#include <unistd.h>

namespace kit {

/// An open file descriptor, closed when the object goes, so that no early return leaks it.
/// A negative number (a failed open) holds nothing.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    /// The descriptor's number, negative when it holds none.
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace kit
