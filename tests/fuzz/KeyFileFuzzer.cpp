// Fuzz target: any text, read by the kit's key-file reader and by GLib's GKeyFile, which it
// stands in for; the two must agree on the verdict, the message, the line, and every group,
// key and value (tests/foundation/GLibKeyFileComparison.h).
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "tests/foundation/GLibKeyFileComparison.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> difference = kit::test::keyFileDifference(text)) {
        std::fprintf(stderr, "%s", difference->c_str());
        kit::test::fuzzCheck(false, "the kit reads a key file as GLib does");
    }
    return 0;
}
