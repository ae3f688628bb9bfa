#include "platform/foundation/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/foundation/FileDescriptor.h"

namespace kit {

namespace {

// Succeeds for a regular file; for any other type, says why it is not a document's content.
Result<void> regularFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return Error{"Is a directory"};
    if (S_ISFIFO(mode)) return Error{"Is a FIFO, not a regular file"};
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Error{"Is a device, not a regular file"};
    if (S_ISSOCK(mode)) return Error{"Is a socket, not a regular file"};
    return Error{"Is not a regular file"};
}

Error systemReason(int error) {
    return Error{std::strerror(error)};
}

}  // namespace

Result<MappedFile> MappedFile::open(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return systemReason(errno);
    if (const Result<void> regular = regularFile(status.st_mode); !regular) {
        return regular.error();
    }

    // O_NONBLOCK and the second check cover a file swapped for a FIFO meanwhile.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return systemReason(errno);
    if (fstat(file.get(), &status) != 0) return systemReason(errno);
    if (const Result<void> regular = regularFile(status.st_mode); !regular) {
        return regular.error();
    }

    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) return MappedFile(nullptr, 0);  // mmap refuses a length of zero
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (address == MAP_FAILED) return systemReason(errno);
    return MappedFile(address, size);
}

MappedFile::~MappedFile() {
    release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        release();
        address_ = std::exchange(other.address_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void MappedFile::release() {
    if (address_) munmap(address_, size_);
    address_ = nullptr;
    size_ = 0;
}

}  // namespace kit
