#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace kit {

/// The desktop's recently used files, as the shell keeps them: a file that opened or was
/// saved is in the list, one that failed is not. The toolkit's file dialog puts the file it
/// returns in the list itself, before the shell has tried the command, so a command that
/// fails on such a file takes it out again, unless the list held it before the dialog.
class RecentFiles {
  public:
    /// What the list holds now, as URIs.
    using Snapshot = std::set<std::string>;

    /// Puts the file in the list, or marks it used again.
    static void add(const std::filesystem::path& file);
    /// What the list holds now; take it when a file dialog opens.
    static Snapshot snapshot();
    /// After a command on a file that a dialog returned has failed: takes the file out,
    /// unless it was in the list when the dialog opened.
    static void forgetFailed(const std::filesystem::path& file, const Snapshot& beforeDialog);
};

}  // namespace kit
