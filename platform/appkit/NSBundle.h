#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/appkit/NSDocument.h"
#include "platform/appkit/NSView.h"

/// What a program carries besides its code: named resources (descriptions built into it,
/// see kit_add_resources) and the classes that those descriptions name, so that loading a
/// description can create the objects it holds. The program's own files fill the main
/// bundle while the program starts.
class NSBundle {
  public:
    /// The program's bundle.
    static NSBundle& mainBundle();

    /// Adds a resource; the text must live as long as the bundle (a literal does).
    void addResource(const std::string& name, std::string_view text) { resources_[name] = text; }
    /// The resource of that name, or nothing.
    std::optional<std::string_view> resource(const std::string& name) const;

    /// Makes a view class known under a name; creating one runs its initialiser.
    template <class View>
    void addViewClass(const std::string& name) {
        views_[name] = [](NSRect frame) -> std::unique_ptr<NSView> {
            return NSView::make<View>(frame);
        };
    }
    /// Makes a document class known under a name; creating one runs its init.
    template <class Document>
    void addDocumentClass(const std::string& name) {
        documents_[name] = []() -> std::unique_ptr<NSDocument> {
            return NSDocument::make<Document>();
        };
    }

    bool hasViewClass(const std::string& name) const { return views_.contains(name); }
    bool hasDocumentClass(const std::string& name) const { return documents_.contains(name); }
    /// A new view of the named class, or nullptr when its initialiser refuses.
    /// The class must be known.
    std::unique_ptr<NSView> makeView(const std::string& className, NSRect frame) const;
    /// A new document of the named class, or nullptr when its init refuses. The
    /// class must be known.
    std::unique_ptr<NSDocument> makeDocument(const std::string& className) const;

  private:
    std::map<std::string, std::string_view> resources_;
    std::map<std::string, std::function<std::unique_ptr<NSView>(NSRect)>> views_;
    std::map<std::string, std::function<std::unique_ptr<NSDocument>()>> documents_;
};
