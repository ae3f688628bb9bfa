// Fuzz target: the saver host's command line and its XSCREENSAVER_WINDOW variable, read by
// parseHostOptions. The input's first byte says whether the variable is set (lowest bit 1:
// '1' sets it, '0' leaves it unset); the rest is NUL-separated fields, a NUL being the one
// byte that neither an argument nor a variable can hold. When the variable is set, the first
// field is its value; every other field is an argument.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzCheck.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/HostOptions.h"

namespace kit::test {
namespace {

bool isSide(float side) {
    return side >= 1 && side <= 32767 && side == static_cast<float>(static_cast<int>(side));
}

bool isSize(NSSize size) {
    return isSide(size.width) && isSide(size.height);
}

// What every accepted command line must hold to, as the host relies on it.
void checkAccepted(const HostOptions& options) {
    if (options.help || options.version || options.listRenderers) return;
    fuzzCheck(!options.module.empty(), "a module is named");
    fuzzCheck(isSize(options.size), "the size is whole and from 1 to 32767");
    for (const NSSize& screen : options.screens) {
        fuzzCheck(isSize(screen), "every screen is whole and from 1 to 32767");
    }
    fuzzCheck(options.screens.empty() || options.mode == HostMode::headless,
              "screens only when headless");
    fuzzCheck(options.mode != HostMode::windowId ||
                  (options.windowId >= 1 && options.windowId <= 0x1FFFFFFF),
              "a window id is an X resource id");
    fuzzCheck(options.mode != HostMode::headless || options.frames || options.seconds,
              "a headless run ends");
    fuzzCheck(!options.frames || (*options.frames >= 0 && *options.frames <= 1'000'000'000'000),
              "the frame count fits the clock");
    fuzzCheck(!options.seconds || (*options.seconds > 0 && *options.seconds <= 1e9),
              "the seconds are positive and fit the clock");
    fuzzCheck(
        !options.frameInterval || (options.mode != HostMode::headless &&
                                   *options.frameInterval >= 0 && *options.frameInterval <= 3600),
        "a frame interval only on a display, at most an hour");
    fuzzCheck(RendererFactory::has(options.renderer), "the renderer is one of the build's");
}

}  // namespace
}  // namespace kit::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kit;
    if (size == 0) return 0;
    const bool variableSet = (data[0] & 1) != 0;
    std::vector<std::string> fields;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        fields.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::optional<std::string> variable;
    if (variableSet) {
        variable = fields.empty() ? std::string() : fields.front();
        if (!fields.empty()) fields.erase(fields.begin());
    }
    try {
        test::checkAccepted(parseHostOptions(fields, variable));
    } catch (const HostError& error) {
        test::fuzzCheck(error.status() == ExitStatus::badUsage, "a refusal is bad usage");
        test::fuzzCheck(*error.what() != '\0', "a refusal says why");
        test::fuzzCheck(test::showsAsWritten(error.what()),
                        "a refusal quotes what it shows: no control byte reaches the terminal");
    }
    return 0;
}
