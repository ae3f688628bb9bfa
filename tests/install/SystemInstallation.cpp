#include "tests/install/SystemInstallation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kit::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path packageFile(const fs::path& folder, const std::string& version) {
    std::vector<fs::path> found;
    const std::string prefix = packageName + "_" + version + "_";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".deb")) found.push_back(entry.path());
    }
    return found.size() == 1 ? found.front() : fs::path();
}

SystemInstallation::SystemInstallation() {
    lock_ = open("/run/lock/polygon-kit-package-test.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_ >= 0) flock(lock_, LOCK_EX);
}

SystemInstallation::~SystemInstallation() {
    if (installed_) apt({"purge", "-y", packageName});
    if (lock_ >= 0) close(lock_);
}

bool SystemInstallation::isInstalled() {
    const ProgramOutcome status = runToEnd({"dpkg-query", "-W", "-f=${Status}", packageName});
    return status.output == "install ok installed";
}

ProgramOutcome SystemInstallation::install(const fs::path& deb) {
    installed_ = true;
    return apt({"install", "-y", "--no-install-recommends", deb.string()});
}

ProgramOutcome SystemInstallation::remove() {
    installed_ = false;
    return apt({"purge", "-y", packageName});
}

ProgramOutcome SystemInstallation::apt(std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"apt-get", "-q", "-o", "DPkg::Lock::Timeout=120"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runToEnd(argv, {{{"DEBIAN_FRONTEND", "noninteractive"}}, {}, {}}, 180s);
}

}  // namespace kit::test
