#include "tools/saver-host/OutputFile.h"

#include <filesystem>

#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/saver-host/HostError.h"

namespace kit {

std::string outputFile(const std::string& name) {
    if (Result<void> checked = checkReplaceable(name); !checked) {
        throw HostError(ExitStatus::failed,
                        escapeForTerminal(name) + ": " + checked.error().message);
    }
    std::error_code error;
    if (!std::filesystem::is_symlink(name, error)) return name;
    // A link that leads nowhere is replaced, as nothing would be.
    const std::filesystem::path file = std::filesystem::canonical(name, error);
    return error ? name : file.string();
}

}  // namespace kit
