#pragma once

#include <optional>
#include <string>

#include "platform/appkit/NSDocument.h"
#include "platform/foundation/NSData.h"

/// A Lumivex document: it holds no content. Every document's window, described by
/// "LumivexDocument", shows one LumivexView; saving yields nothing, and any file opens.
class LumivexDocument : public NSDocument {
  public:
    LumivexDocument() = default;

    /// Runs the base init and returns its result.
    bool init() override;
    /// "LumivexDocument", the window description loaded for every document.
    std::string windowNibName() override;
    /// Runs the base's, and nothing else.
    void windowControllerDidLoadNib(NSWindowController& windowController) override;
    /// Nothing, for every type: there is no content to save.
    std::optional<NSData> dataRepresentationOfType(const std::string& type) override;
    /// True for every content and type, which it does not look at.
    bool loadDataRepresentation(NSDataView data, const std::string& ofType) override;
};
