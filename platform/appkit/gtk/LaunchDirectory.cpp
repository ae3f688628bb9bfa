#include "platform/appkit/gtk/LaunchDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace kit {

LaunchDirectory::~LaunchDirectory() {
    leave();
}

namespace {

// Works in a directory that is gone, where nothing can be made: what the launch asked for
// is served, and what it would write into its directory is not written at all rather than
// into the instance's own.
void enterNowhere() {
    char scratch[] = "/tmp/.launch-directory-XXXXXX";
    if (!mkdtemp(scratch)) return;
    if (chdir(scratch) == 0) rmdir(scratch);
}

}  // namespace

void LaunchDirectory::enter(const std::string& directory) {
    leave();
    // By descriptor, so that the way back holds even if the own directory is renamed meanwhile.
    previous_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (previous_ >= 0 && chdir(directory.c_str()) != 0) enterNowhere();
}

void LaunchDirectory::leave() {
    if (previous_ < 0) return;
    [[maybe_unused]] const int back = fchdir(previous_);
    close(previous_);
    previous_ = -1;
}

}  // namespace kit
