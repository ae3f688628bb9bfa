#include "platform/appkit/NSWindowController.h"

#include "platform/foundation/Description.h"

std::optional<std::string> NSWindowController::loadWindow(const NSBundle& bundle) {
    const std::string name = document_.windowNibName();
    const std::optional<std::string_view> text = bundle.resource(name);
    if (!text) return "there is no window description \"" + name + "\"";
    try {
        description_ = kit::WindowDescription::parse(*text);
    } catch (const kit::DescriptionError& error) {
        return "the window description \"" + name + "\" is malformed: " + error.what();
    }
    const std::string& viewClass = description_.contentViewClass;
    if (!bundle.hasViewClass(viewClass)) {
        return "the window description \"" + name + "\" names an unknown view class \"" +
               viewClass + "\"";
    }
    const NSRect frame = NSMakeRect(0, 0, static_cast<float>(description_.width),
                                    static_cast<float>(description_.height));
    contentView_ = bundle.makeView(viewClass, frame);
    if (!contentView_) return "a " + viewClass + " could not be created";
    document_.windowControllerDidLoadNib(*this);
    return std::nullopt;
}
