#include "platform/appkit/NSDocumentController.h"

std::variant<kit::OpenedDocument, std::string> NSDocumentController::openUntitledDocument() const {
    return makeDocument(description_.typeForNewDocument(), {});
}

std::variant<kit::OpenedDocument, std::string> NSDocumentController::openDocumentWithContentsOfFile(
    const std::filesystem::path& file) const {
    const kit::DocumentTypeDescription* type = description_.typeForFile(file);
    if (!type) return "cannot open \"" + file.string() + "\": no document type takes it";
    return makeDocument(*type, file);
}

std::variant<kit::OpenedDocument, std::string> NSDocumentController::makeDocument(
    const kit::DocumentTypeDescription& type, const std::filesystem::path& file) const {
    if (!bundle_.hasDocumentClass(type.documentClass)) {
        return "the document type \"" + type.name + "\" names an unknown class \"" +
               type.documentClass + "\"";
    }
    kit::OpenedDocument opened;
    opened.document = bundle_.makeDocument(type.documentClass);
    if (!opened.document) return "a " + type.documentClass + " could not be created";
    opened.document->setFileType(type.name);
    if (!file.empty()) {
        if (auto error = opened.document->readFromFile(file, type.name)) return *error;
    }
    opened.windowController = std::make_unique<NSWindowController>(*opened.document);
    if (auto error = opened.windowController->loadWindow(bundle_)) return *error;
    return opened;
}
