#include "platform/appkit/NSWindowController.h"

#include <optional>
#include <string>
#include <string_view>

kit::Result<void> NSWindowController::loadWindow(const NSBundle& bundle) {
    const std::string name = document_.windowNibName();
    const std::optional<std::string_view> text = bundle.resource(name);
    if (!text) return kit::Error{"there is no window description \"" + name + "\""};
    kit::Result<kit::WindowDescription> description = kit::WindowDescription::parse(*text);
    if (!description) {
        return kit::Error{"the window description \"" + name +
                          "\" is malformed: " + description.error().message};
    }
    description_ = *std::move(description);
    const std::string& viewClass = description_.contentViewClass;
    if (!bundle.hasViewClass(viewClass)) {
        return kit::Error{"the window description \"" + name + "\" names an unknown view class \"" +
                          viewClass + "\""};
    }
    const NSRect frame = NSMakeRect(0, 0, static_cast<float>(description_.width),
                                    static_cast<float>(description_.height));
    contentView_ = bundle.makeView(viewClass, frame);
    if (!contentView_) return kit::Error{"a " + viewClass + " could not be created"};
    document_.windowControllerDidLoadNib(*this);
    return {};
}
