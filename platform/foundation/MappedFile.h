#pragma once

#include <filesystem>

#include "base/Result.h"
#include "platform/foundation/NSData.h"

namespace kit {

/// A regular file's content mapped read-only into memory, so that opening it costs the same
/// whatever its size: pages are read only when touched. Anything but a regular file is
/// refused before it is opened for reading, so a FIFO or a device is never waited on.
class MappedFile {
  public:
    /// The mapped file, or why it cannot be mapped, worded as the system words its errors
    /// ("Is a directory", "No such file or directory").
    static Result<MappedFile> open(const std::filesystem::path& path);

    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// The content; empty for an empty file. Valid while this object lives.
    NSDataView bytes() const { return {static_cast<const std::byte*>(address_), size_}; }

  private:
    MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
    void release();

    void* address_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace kit
