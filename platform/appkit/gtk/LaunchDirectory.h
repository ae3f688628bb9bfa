#pragma once

#include <string>

namespace kit {

/// The current directory of the launch that a unique application is serving. A second
/// launch hands its files or its new document to the instance already running, and what
/// that makes in the current directory (Lumivex's path log) belongs in the directory of the
/// launch that asked for it, as if it had run on its own. So while a request from another
/// launch is served, the process works in that launch's directory, and in its own again
/// afterwards.
class LaunchDirectory {
  public:
    LaunchDirectory() = default;
    ~LaunchDirectory();
    LaunchDirectory(const LaunchDirectory&) = delete;
    LaunchDirectory& operator=(const LaunchDirectory&) = delete;

    /// Works in `directory` until leave(). Where it cannot be entered (gone since the launch),
    /// the process works in a directory that is gone too, so that nothing meant for the
    /// launch's directory lands in the instance's own.
    void enter(const std::string& directory);
    /// Back in the directory the process was in before enter(); nothing when it entered none.
    void leave();

  private:
    int previous_ = -1;
};

}  // namespace kit
