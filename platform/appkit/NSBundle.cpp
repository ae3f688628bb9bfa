#include "platform/appkit/NSBundle.h"

NSBundle& NSBundle::mainBundle() {
    static NSBundle bundle;
    return bundle;
}

std::optional<std::string_view> NSBundle::resource(const std::string& name) const {
    const auto found = resources_.find(name);
    if (found == resources_.end()) return std::nullopt;
    return found->second;
}

std::unique_ptr<NSView> NSBundle::makeView(const std::string& className, NSRect frame) const {
    return views_.at(className)(frame);
}

std::unique_ptr<NSDocument> NSBundle::makeDocument(const std::string& className) const {
    return documents_.at(className)();
}
