#include "platform/appkit/NSDocument.h"

#include "platform/foundation/FileReplacement.h"
#include "platform/foundation/MappedFile.h"

namespace {
std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}
}  // namespace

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
    return fileName_.empty() ? "Untitled" : fileName_.filename().string();
}

kit::Result<void> NSDocument::readFromFile(const std::filesystem::path& path,
                                           const std::string& type) {
    const kit::Result<kit::MappedFile> mapped = kit::MappedFile::open(path);
    if (!mapped) return kit::Error{"cannot open " + quoted(path) + ": " + mapped.error().message};
    if (!loadDataRepresentation(mapped->bytes(), type)) {
        return kit::Error{"cannot open " + quoted(path) + ": the document cannot read it as " +
                          type};
    }
    fileName_ = path;
    fileType_ = type;
    return {};
}

kit::Result<void> NSDocument::writeToFile(const std::filesystem::path& path,
                                          const std::string& type) {
    const std::optional<NSData> data = dataRepresentationOfType(type);
    if (!data) {
        return kit::Error{"cannot save " + quoted(path) +
                          ": the document has no content to save as " + type +
                          ", so nothing was written"};
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data->data()), data->size());
    if (!kit::replaceFileContents(path.string(), bytes)) {
        return kit::Error{"cannot save " + quoted(path) + ": the file could not be written"};
    }
    fileName_ = path;
    fileType_ = type;
    return {};
}
