#pragma once

#include <memory>

#include "base/Result.h"
#include "platform/appkit/NSBundle.h"
#include "platform/appkit/NSDocument.h"
#include "platform/appkit/NSView.h"
#include "platform/appkit/WindowDescription.h"

/// Loads a document's window: the window description that the document's windowNibName
/// names, and the content view it holds, created through its class's initialiser. The
/// toolkit's window then takes the view and shows it.
class NSWindowController {
  public:
    /// A controller for the document, which must outlive it.
    explicit NSWindowController(NSDocument& document) : document_(document) {}
    NSWindowController(const NSWindowController&) = delete;
    NSWindowController& operator=(const NSWindowController&) = delete;

    /// Reads the description from the bundle, creates the content view with the frame
    /// (0, 0, width, height), then calls the document's windowControllerDidLoadNib; or says
    /// what went wrong.
    kit::Result<void> loadWindow(const NSBundle& bundle = NSBundle::mainBundle());

    NSDocument& document() const { return document_; }
    /// The loaded description; valid after loadWindow succeeded.
    const kit::WindowDescription& windowDescription() const { return description_; }
    /// The content view until the window takes it.
    NSView* contentView() const { return contentView_.get(); }
    /// Hands the content view over to the window that shows it.
    std::unique_ptr<NSView> takeContentView() { return std::move(contentView_); }

  private:
    NSDocument& document_;
    kit::WindowDescription description_;
    std::unique_ptr<NSView> contentView_;
};
