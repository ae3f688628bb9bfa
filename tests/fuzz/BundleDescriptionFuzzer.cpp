// Fuzz target: a saver bundle's description (saver.info), which a bundle from anywhere
// carries and the host reads before it loads anything, read by BundleDescription::parse.
#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/screensaver/BundleDescription.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kit;
    using test::fuzzCheck;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<BundleDescription> description = BundleDescription::parse(text, "saver.info");
    if (!description) {
        test::checkRefusal(description.error());
        return 0;
    }
    const std::string& name = description->principalClass;
    fuzzCheck(!name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())),
              "the principal class is an identifier");
    // The host loads the library from inside the bundle: nothing may lead it elsewhere.
    const std::string& module = description->module;
    fuzzCheck(!module.empty() && module != "." && module != ".." &&
                  module.find('/') == std::string::npos && module.find('\0') == std::string::npos,
              "the module is a plain file name");
    return 0;
}
