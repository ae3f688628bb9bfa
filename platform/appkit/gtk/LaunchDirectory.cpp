#include "platform/appkit/gtk/LaunchDirectory.h"

#include <fcntl.h>
#include <unistd.h>

namespace kit {

LaunchDirectory::~LaunchDirectory() {
    leave();
}

void LaunchDirectory::enter(const std::string& directory) {
    leave();
    // By descriptor, so that the way back holds even if the own directory is renamed meanwhile.
    previous_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (previous_ >= 0 && chdir(directory.c_str()) != 0) leave();
}

void LaunchDirectory::leave() {
    if (previous_ < 0) return;
    [[maybe_unused]] const int back = fchdir(previous_);
    close(previous_);
    previous_ = -1;
}

}  // namespace kit
