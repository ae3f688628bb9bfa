#include "drawing/x11/XDisplayOpening.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace kit {

namespace {

std::atomic<bool (*)()> processKeepsTrying = nullptr;

bool mayTryAgain(const std::function<bool()>& keepTrying) {
    if (keepTrying) return keepTrying();
    bool (*const process)() = processKeepsTrying.load();
    return !process || process();
}

}  // namespace

void keepTryingXDisplays(bool (*keepTrying)()) {
    processKeepsTrying = keepTrying;
}

Display* openXDisplay(const char* name, const std::function<bool()>& keepTrying) {
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        if (Display* display = XOpenDisplay(name)) return display;
        if ((errno != EAGAIN && errno != ECONNRESET) || attempt == 200) return nullptr;
        if (!mayTryAgain(keepTrying)) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace kit
