#include "platform/appkit/NSDocumentController.h"

kit::Result<kit::OpenedDocument> NSDocumentController::openUntitledDocument() const {
    return makeDocument(description_.typeForNewDocument(), {});
}

kit::Result<kit::OpenedDocument> NSDocumentController::openDocumentWithContentsOfFile(
    const std::filesystem::path& file) const {
    const kit::DocumentTypeDescription* type = description_.typeForFile(file);
    if (!type)
        return kit::Error{"cannot open \"" + file.string() + "\": no document type takes it"};
    return makeDocument(*type, file);
}

kit::Result<kit::OpenedDocument> NSDocumentController::makeDocument(
    const kit::DocumentTypeDescription& type, const std::filesystem::path& file) const {
    if (!bundle_.hasDocumentClass(type.documentClass)) {
        return kit::Error{"the document type \"" + type.name + "\" names an unknown class \"" +
                          type.documentClass + "\""};
    }
    kit::OpenedDocument opened;
    opened.document = bundle_.makeDocument(type.documentClass);
    if (!opened.document) return kit::Error{"a " + type.documentClass + " could not be created"};
    opened.document->setFileType(type.name);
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
