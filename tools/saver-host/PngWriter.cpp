#include "tools/saver-host/PngWriter.h"

#include "drawing/PngEncoding.h"
#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/OutputFile.h"

namespace kit {

PngWriter::PngWriter(std::string name)
    : name_(std::move(name)), numbered_(name_.find("%d") != std::string::npos) {}

void PngWriter::passPainted(const PixelImage& picture, std::uint64_t pass) const {
    if (numbered_) write(picture, numberedName(name_, pass));
}

void PngWriter::finish(const PixelImage& picture) const {
    if (!numbered_) write(picture, name_);
}

void PngWriter::write(const PixelImage& picture, const std::string& name) const {
    // Replaced whole or not at all: a full disk or a file-size limit leaves no part of a file.
    const Result<std::string> bytes = encodePng(picture);
    if (!bytes) {
        throw HostError(ExitStatus::failed, escapeForTerminal(name) + ": " + bytes.error().message);
    }
    if (Result<void> written = replaceFileContents(outputFile(name), *bytes); !written) {
        throw HostError(ExitStatus::failed,
                        escapeForTerminal(name) + ": " + written.error().message);
    }
}

std::string PngWriter::numberedName(const std::string& pattern, std::uint64_t pass) {
    std::string name;
    const std::string number = std::to_string(pass);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0) {
            name += number;
            ++i;
        } else {
            name += pattern[i];
        }
    }
    return name;
}

}  // namespace kit
