#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/Result.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSObject.h"

class NSWindowController;

/// The base of every document: what a window shows and what it reads from and saves to a
/// file. Subclasses say which window description to load and how their content turns into
/// bytes and back; the shell does the rest (docs/app-shell.md).
///
/// Like views, documents are made in two steps: make<Document>() constructs one and runs its
/// init, and returns nullptr when init returns false.
class NSDocument : public NSObject {
  public:
    ~NSDocument() override = default;
    NSDocument(const NSDocument&) = delete;
    NSDocument& operator=(const NSDocument&) = delete;

    /// Creates a Document and runs its init; nullptr if that returns false.
    template <class Document>
    static std::unique_ptr<Document> make() {
        std::unique_ptr<Document> document(new Document());
        if (!document->init()) return nullptr;
        return document;
    }

    /// Sets the document up; false makes no document. The base returns true.
    virtual bool init();
    /// The name of the window description loaded for this document; the base names none.
    virtual std::string windowNibName();
    /// Called once the window controller has loaded the window description and created its
    /// views. The base does nothing.
    virtual void windowControllerDidLoadNib(NSWindowController& windowController);
    /// The content to save as a file of the given type, or nothing when there is none; the
    /// base has none.
    virtual std::optional<NSData> dataRepresentationOfType(const std::string& type);
    /// Takes the content of a file of the given type; returns whether it could. The bytes
    /// are valid only during the call. The base takes nothing.
    virtual bool loadDataRepresentation(NSDataView data, const std::string& ofType);

    /// The file the document was read from or last saved to; empty for a new document.
    const std::filesystem::path& fileName() const { return fileName_; }
    /// The name of the document's type.
    const std::string& fileType() const { return fileType_; }
    void setFileType(const std::string& type) { fileType_ = type; }
    /// The file's name without its directory; for a new document "Untitled", or "Untitled N"
    /// when it is the Nth of the untitled documents open at once.
    std::string displayName() const;
    /// Which of the untitled documents this one is, from 1; the document controller numbers
    /// them.
    int untitledNumber() const { return untitledNumber_; }
    void setUntitledNumber(int number) { untitledNumber_ = number; }

    /// Maps the file and hands its content to loadDataRepresentation; on success the
    /// document takes the file's name and the type. An error says why, for a caller that
    /// knows the file.
    kit::Result<void> readFromFile(const std::filesystem::path& path, const std::string& type);
    /// Replaces the file with dataRepresentationOfType's content; on success the document
    /// takes the name and type. A document with no content fails, and nothing is written.
    /// An error says why, for a caller that knows the file.
    kit::Result<void> writeToFile(const std::filesystem::path& path, const std::string& type);

  protected:
    NSDocument() = default;

  private:
    std::filesystem::path fileName_;
    std::string fileType_;
    int untitledNumber_ = 1;
};
