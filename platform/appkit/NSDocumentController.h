#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "base/Result.h"
#include "platform/appkit/ApplicationDescription.h"
#include "platform/appkit/NSBundle.h"
#include "platform/appkit/NSDocument.h"
#include "platform/appkit/NSWindowController.h"

namespace kit {

/// A document with its loaded window, ready for the toolkit to show.
struct OpenedDocument {
    std::unique_ptr<NSDocument> document;
    std::unique_ptr<NSWindowController> windowController;
};

}  // namespace kit

/// Makes the application's documents: picks the document type and class from the
/// application description, creates the document, reads its file, and loads its window.
/// It also knows which documents are open, as the shell tells it, so that new ones are
/// numbered as desktops name them and a file that is already open can be found. Toolkit-
/// neutral, so that all of it can be tested without a display.
class NSDocumentController {
  public:
    /// Both must outlive the controller.
    NSDocumentController(const kit::ApplicationDescription& description, const NSBundle& bundle)
        : description_(description), bundle_(bundle) {}

    /// A new, untitled document of the first editor type, numbered with the lowest number
    /// that no open untitled document has ("Untitled", "Untitled 2", ...), or what went
    /// wrong.
    kit::Result<kit::OpenedDocument> openUntitledDocument() const;
    /// A document read from the file, of the first type that takes the file's name, or why
    /// it could not be made, for a caller that knows the file. Its window is loaded only
    /// once the file is read.
    kit::Result<kit::OpenedDocument> openDocumentWithContentsOfFile(
        const std::filesystem::path& file) const;

    /// Counts the document as open until removeDocument; it must live that long.
    void addDocument(const NSDocument& document);
    void removeDocument(const NSDocument& document);
    /// The open document whose file is this one (the same file, however named), or nullptr.
    const NSDocument* documentForFile(const std::filesystem::path& file) const;

    const kit::ApplicationDescription& description() const { return description_; }

  private:
    kit::Result<kit::OpenedDocument> makeDocument(const kit::DocumentTypeDescription& type,
                                                  const std::filesystem::path& file,
                                                  int untitledNumber) const;

    const kit::ApplicationDescription& description_;
    const NSBundle& bundle_;
    std::vector<const NSDocument*> documents_;
};
