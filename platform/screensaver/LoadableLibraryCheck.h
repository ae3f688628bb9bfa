#pragma once

#include <filesystem>

#include "base/Result.h"

namespace kit {

/// Whether the file at `path` can be handed to the dynamic loader without harm: a regular
/// file (looked at without blocking, so a FIFO or a device cannot stall the caller) holding a
/// shared object of this build's ELF class, byte order and machine, whose program headers and
/// loadable segments lie within the file. The loader maps those segments, and a page of one
/// past the end of a truncated file would kill the process with SIGBUS. The error is one line
/// naming the file.
Result<void> checkLoadableLibrary(const std::filesystem::path& path);

}  // namespace kit
