// Fuzz target: a window description, which Lumivex's shell reads when it loads a document's
// window, read by WindowDescription::parse.
#include <cstdint>
#include <string_view>

#include "platform/appkit/WindowDescription.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kit;
    using test::fuzzCheck;
    const Result<WindowDescription> description =
        WindowDescription::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!description) {
        test::checkRefusal(description.error());
        return 0;
    }
    fuzzCheck(description->width >= 1 && description->width <= 100000 && description->height >= 1 &&
                  description->height <= 100000,
              "the window's size is from 1 to 100000");
    return 0;
}
