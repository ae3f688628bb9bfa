#include "tests/support/PathKinds.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace kit::test {

namespace fs = std::filesystem;

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::system_error(errno, std::generic_category(), what);
}

void makeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    check(name.size() < sizeof address.sun_path, "socket path too long");
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    check(fd >= 0, "socket");
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    check(bound, "bind");
}

}  // namespace

void PrintTo(const PathKind& kind, std::ostream* out) {
    *out << kind.id;
}

const std::vector<PathKind>& pathKinds() {
    static const std::vector<PathKind> kinds = {
        {"Nothing", true, false, [](const fs::path&) {}},
        {"RegularFile", true, false, [](const fs::path& p) { std::ofstream(p) << "old"; }},
        {"LinkToARegularFile", true, false,
         [](const fs::path& p) {
             std::ofstream(p.string() + ".target") << "old";
             fs::create_symlink(p.filename().string() + ".target", p);
         }},
        {"Directory", false, false, [](const fs::path& p) { fs::create_directory(p); }},
        {"Fifo", false, false,
         [](const fs::path& p) { check(mkfifo(p.c_str(), 0600) == 0, "mkfifo"); }},
        {"Socket", false, false, makeSocket},
        {"DeviceNode", false, true,
         [](const fs::path& p) {
             check(mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0, "mknod");
         }},
        {"LinkToADirectory", false, false,
         [](const fs::path& p) { fs::create_directory_symlink(p.parent_path(), p); }},
        {"LinkToADevice", false, false,
         [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    };
    return kinds;
}

std::string describePath(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return "nothing";
    if (S_ISLNK(status.st_mode)) return "a symbolic link to " + fs::read_symlink(path).string();
    if (S_ISREG(status.st_mode)) return "a regular file";
    if (S_ISDIR(status.st_mode)) return "a directory";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return std::string(S_ISCHR(status.st_mode) ? "a character" : "a block") + " device " +
               std::to_string(major(status.st_rdev)) + ":" + std::to_string(minor(status.st_rdev));
    }
    return "something else";
}

}  // namespace kit::test
