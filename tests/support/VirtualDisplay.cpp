#include "tests/support/VirtualDisplay.h"

#include <sstream>

#include "tests/support/Eventually.h"

namespace kit::test {

VirtualDisplay::VirtualDisplay(int width, int height,
                               const std::vector<std::string>& serverArguments)
    : server_(width, height, std::chrono::seconds(20), serverArguments),
      connection_(server_.displayName()) {}

std::optional<TopLevelWindow> VirtualDisplay::waitForWindow(const std::string& title,
                                                            std::chrono::milliseconds timeout) {
    return connection_.waitForWindow(
        [&](const TopLevelWindow& w) { return w.viewable && w.title == title; }, timeout);
}

std::optional<PixelBox> VirtualDisplay::waitForBox(unsigned long window,
                                                   const std::function<bool(Rgb)>& matches,
                                                   const PixelBox& expected,
                                                   std::chrono::milliseconds timeout) {
    std::optional<PixelBox> seen;
    eventually(timeout, [&] {
        const Result<RgbImage> shot = connection_.screenshot(window);
        seen = shot ? shot->boundingBox(matches) : std::nullopt;
        return seen == expected;
    });
    return seen;
}

std::unique_ptr<Subprocess> VirtualDisplay::start(const std::vector<std::string>& argv) const {
    SubprocessOptions options;
    options.environment = environment();
    return std::make_unique<Subprocess>(argv, options);
}

std::string hexWindowId(unsigned long window) {
    std::ostringstream hex;
    hex << "0x" << std::hex << window;
    return hex.str();
}

}  // namespace kit::test
