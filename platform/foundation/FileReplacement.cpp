#include "platform/foundation/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace kit {

namespace {

mode_t modeForNewFile() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

Error failure(const char* what, int error) {
    return Error{std::string(what) + ": " + std::strerror(error)};
}

}  // namespace

Result<void> checkReplaceable(const std::string& path) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) {
        // What cannot be looked at cannot be told apart; making the file beside it will say.
        return {};
    }
    if (S_ISREG(target.st_mode)) return {};
    struct stat name {};
    const bool link = lstat(path.c_str(), &name) == 0 && S_ISLNK(name.st_mode);
    return Error{std::string(link ? "a symbolic link to " : "") + kindOf(target.st_mode) +
                 ", not a regular file: left as it is"};
}

Result<FileReplacement> FileReplacement::begin(const std::string& path) {
    if (Result<void> checked = checkReplaceable(path); !checked) return checked.error();
    const std::size_t slash = path.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return Error{"names a directory, not a file"};

    std::string temporary = directory + "." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot write", errno);
    return FileReplacement(path, std::move(temporary), fd);
}

FileReplacement::FileReplacement(std::string path, std::string temporary, int descriptor)
    : path_(std::move(path)), temporary_(std::move(temporary)), descriptor_(descriptor) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

FileReplacement::~FileReplacement() {
    discard();
}

void FileReplacement::discard() noexcept {
    if (descriptor_ < 0) return;
    close(descriptor_);
    descriptor_ = -1;
    unlink(temporary_.c_str());
}

Result<void> FileReplacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return failure("cannot write", errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

Result<void> FileReplacement::commit() {
    struct stat existing {};
    const bool keepMode = lstat(path_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t mode = keepMode ? (existing.st_mode & 07777) : modeForNewFile();
    if (fchmod(descriptor_, mode) != 0 || fsync(descriptor_) != 0) {
        const int error = errno;
        discard();
        return failure("cannot write", error);
    }
    // Whatever took the name while the file was written is left alone as well.
    if (Result<void> checked = checkReplaceable(path_); !checked) {
        discard();
        return checked;
    }
    const int fd = std::exchange(descriptor_, -1);
    if (close(fd) != 0 || rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        unlink(temporary_.c_str());
        return failure("cannot write", error);
    }
    return {};
}

Result<void> replaceFileContents(const std::string& path, std::string_view bytes) {
    Result<FileReplacement> replacement = FileReplacement::begin(path);
    if (!replacement) return replacement.error();
    if (Result<void> written = replacement->write(bytes); !written) return written;
    return replacement->commit();
}

}  // namespace kit
