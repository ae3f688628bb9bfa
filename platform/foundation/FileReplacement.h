#pragma once

#include <string>
#include <string_view>

namespace kit {

/// Replaces the file at `path` with exactly `bytes`, atomically: the bytes go to a new
/// temporary file in the same directory, which is flushed to disk and then renamed over the
/// old name. A reader, a crash or a full disk never sees a half-written file; a symbolic link
/// under the name is replaced, not followed. A new file gets the permissions the umask allows
/// (0666 less the umask); an existing regular file keeps its own. Returns whether the file
/// was written; on failure nothing under `path` has changed and no temporary file is left. A
/// write past the file-size limit is such a failure only where SIGXFSZ is ignored, as the
/// kit's programs do: otherwise the signal ends the process in the middle of the write.
bool replaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kit
