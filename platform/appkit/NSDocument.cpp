#include "platform/appkit/NSDocument.h"

#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/MappedFile.h"

bool NSDocument::init() {
    return true;
}

std::string NSDocument::windowNibName() {
    return {};
}

void NSDocument::windowControllerDidLoadNib(NSWindowController&) {}

std::optional<NSData> NSDocument::dataRepresentationOfType(const std::string&) {
    return std::nullopt;
}

bool NSDocument::loadDataRepresentation(NSDataView, const std::string&) {
    return false;
}

std::string NSDocument::displayName() const {
    if (!fileName_.empty()) return fileName_.filename().string();
    return untitledNumber_ > 1 ? "Untitled " + std::to_string(untitledNumber_) : "Untitled";
}

kit::Result<void> NSDocument::readFromFile(const std::filesystem::path& path,
                                           const std::string& type) {
    const kit::Result<kit::MappedFile> mapped = kit::MappedFile::open(path);
    if (!mapped) return mapped.error();
    if (!loadDataRepresentation(mapped->bytes(), type)) {
        return kit::Error{"the document cannot read it as \u201c" + type + "\u201d"};
    }
    fileName_ = path;
    fileType_ = type;
    return {};
}

kit::Result<void> NSDocument::writeToFile(const std::filesystem::path& path,
                                          const std::string& type) {
    const std::optional<NSData> data = dataRepresentationOfType(type);
    if (!data) {
        return kit::Error{"the document has no content to save as \u201c" + type +
                          "\u201d, so nothing was written"};
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data->data()), data->size());
    if (!kit::replaceFileContents(path.string(), bytes)) {
        return kit::Error{"the file could not be written"};
    }
    fileName_ = path;
    fileType_ = type;
    return {};
}
