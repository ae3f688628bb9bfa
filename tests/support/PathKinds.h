#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kit::test {

/// A kind of thing that a name in the file system can stand for, to try a writer on.
struct PathKind {
    std::string id;  ///< for test names: "Fifo"
    /// Whether a writer may put a regular file there: the name is a regular file, a link to
    /// one, or nothing.
    bool replaceable = false;
    /// Making it needs root (mknod).
    bool needsRoot = false;
    /// Makes it at the path, whose directory exists; a regular file holds "old".
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const PathKind& kind, std::ostream* out);

/// Nothing, a regular file and a link to one; a directory, a FIFO, a socket, a device node
/// (the null device's numbers), and links to a directory and to a device.
const std::vector<PathKind>& pathKinds();

/// What a name stands for, for comparing before and after: "a FIFO", "a character device
/// 1:3", "a symbolic link to /dev/null", "a regular file", "nothing".
std::string describePath(const std::filesystem::path& path);

}  // namespace kit::test
