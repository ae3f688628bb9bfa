#include "Lumivex/LumivexDocument.h"

bool LumivexDocument::init() {
    return NSDocument::init();
}

std::string LumivexDocument::windowNibName() {
    return "LumivexDocument";
}

void LumivexDocument::windowControllerDidLoadNib(NSWindowController& windowController) {
    NSDocument::windowControllerDidLoadNib(windowController);
}

std::optional<NSData> LumivexDocument::dataRepresentationOfType(const std::string&) {
    return std::nullopt;
}

bool LumivexDocument::loadDataRepresentation(NSDataView, const std::string&) {
    return true;
}
