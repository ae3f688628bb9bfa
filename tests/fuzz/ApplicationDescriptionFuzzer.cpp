// Fuzz target: an application description, which the shell reads before it opens a window,
// read by ApplicationDescription::parse.
#include <cstdint>
#include <string_view>

#include "platform/appkit/ApplicationDescription.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kit;
    const Result<ApplicationDescription> description =
        ApplicationDescription::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!description) {
        test::checkRefusal(description.error());
        return 0;
    }
    // The shell makes its first document of this type without looking further.
    test::fuzzCheck(description->typeForNewDocument().role == DocumentTypeDescription::Role::editor,
                    "new documents are of an editor type");
    return 0;
}
