#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace kit {

/// Whether `path` may be replaced by a file: it names a regular file, or nothing (a symbolic
/// link that leads nowhere is nothing too). Anything else fails, saying what it is: a
/// directory, a device, a FIFO or a socket, or a symbolic link to one of those. Writing a file
/// there would destroy a device node or a link such as /dev/stdout, or open a FIFO and wait for
/// a reader that may never come.
Result<void> checkReplaceable(const std::string& path);

/// A file written under a temporary name beside `path`, that replaces it whole on commit(): a
/// reader, a crash or a full disk never sees a half-written file. A symbolic link under the
/// name is replaced, not followed. A new file gets the permissions the umask allows (0666 less
/// the umask); an existing regular file keeps its own. Until commit() succeeds nothing under
/// `path` changes, and the temporary file goes with the object. A write past the file-size
/// limit is a failure only where SIGXFSZ is ignored, as the kit's programs do: otherwise the
/// signal ends the process in the middle of the write.
class FileReplacement {
  public:
    /// Starts to replace `path`; fails, saying why, when checkReplaceable() refuses it or no
    /// temporary file can be made beside it.
    static Result<FileReplacement> begin(const std::string& path);

    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&&) = delete;
    FileReplacement(const FileReplacement&) = delete;
    ~FileReplacement();

    /// The temporary file, which a stream may write to as well.
    const std::string& temporaryPath() const { return temporary_; }

    /// Appends the bytes to the temporary file.
    Result<void> write(std::string_view bytes);

    /// Flushes the temporary file to disk and renames it over `path`, which must still pass
    /// checkReplaceable(). On failure the temporary file is gone, and `path` as it was.
    Result<void> commit();

  private:
    FileReplacement(std::string path, std::string temporary, int descriptor);
    void discard() noexcept;

    std::string path_;
    std::string temporary_;
    int descriptor_ = -1;
};

/// Replaces the file at `path` with exactly `bytes`, through a FileReplacement.
Result<void> replaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kit
