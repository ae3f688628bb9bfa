#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/install/ProgramOutcome.h"

namespace kit::test {

/// The name of the kit's Debian package.
inline const std::string packageName = "polygon-kit";

/// The package file of `version` in `folder`, whatever the architecture; empty unless there
/// is exactly one.
std::filesystem::path packageFile(const std::filesystem::path& folder, const std::string& version);

/// The package installed on this machine with apt while the object lives. Installing touches
/// the whole machine: one installation at a time, whichever build it comes from (a lock held
/// from construction on), and it leaves the package as it found it: not installed.
class SystemInstallation {
  public:
    SystemInstallation();
    ~SystemInstallation();
    SystemInstallation(const SystemInstallation&) = delete;
    SystemInstallation& operator=(const SystemInstallation&) = delete;

    static bool isInstalled();
    ProgramOutcome install(const std::filesystem::path& deb);
    ProgramOutcome remove();

  private:
    static ProgramOutcome apt(std::vector<std::string> arguments);

    int lock_ = -1;
    bool installed_ = false;
};

}  // namespace kit::test
