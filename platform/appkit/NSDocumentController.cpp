#include "platform/appkit/NSDocumentController.h"

#include <algorithm>
#include <set>

kit::Result<kit::OpenedDocument> NSDocumentController::openUntitledDocument() const {
    std::set<int> taken;
    for (const NSDocument* document : documents_) {
        if (document->fileName().empty()) taken.insert(document->untitledNumber());
    }
    int number = 1;
    while (taken.contains(number)) ++number;
    return makeDocument(description_.typeForNewDocument(), {}, number);
}

kit::Result<kit::OpenedDocument> NSDocumentController::openDocumentWithContentsOfFile(
    const std::filesystem::path& file) const {
    const kit::DocumentTypeDescription* type = description_.typeForFile(file);
    if (!type) return kit::Error{"no document type takes it"};
    return makeDocument(*type, file, 1);
}

kit::Result<kit::OpenedDocument> NSDocumentController::makeDocument(
    const kit::DocumentTypeDescription& type, const std::filesystem::path& file,
    int untitledNumber) const {
    if (!bundle_.hasDocumentClass(type.documentClass)) {
        return kit::Error{"the document type \"" + type.name + "\" names an unknown class \"" +
                          type.documentClass + "\""};
    }
    kit::OpenedDocument opened;
    opened.document = bundle_.makeDocument(type.documentClass);
    if (!opened.document) return kit::Error{"a " + type.documentClass + " could not be created"};
    opened.document->setFileType(type.name);
    opened.document->setUntitledNumber(untitledNumber);
    if (!file.empty()) {
        if (const kit::Result<void> read = opened.document->readFromFile(file, type.name); !read) {
            return read.error();
        }
    }
    opened.windowController = std::make_unique<NSWindowController>(*opened.document);
    if (const kit::Result<void> loaded = opened.windowController->loadWindow(bundle_); !loaded) {
        return loaded.error();
    }
    return opened;
}

void NSDocumentController::addDocument(const NSDocument& document) {
    documents_.push_back(&document);
}

void NSDocumentController::removeDocument(const NSDocument& document) {
    std::erase(documents_, &document);
}

const NSDocument* NSDocumentController::documentForFile(const std::filesystem::path& file) const {
    const auto found = std::find_if(documents_.begin(), documents_.end(), [&](const auto* d) {
        std::error_code error;
        return !d->fileName().empty() && std::filesystem::equivalent(d->fileName(), file, error);
    });
    return found == documents_.end() ? nullptr : *found;
}
