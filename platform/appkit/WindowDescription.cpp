#include "platform/appkit/WindowDescription.h"

#include "platform/foundation/Description.h"

namespace kit {

WindowDescription WindowDescription::parse(std::string_view text) {
    WindowDescription description;
    bool sawWindow = false, sawView = false;
    for (const DescriptionRecord& record : parseDescription(text)) {
        if (record.keyword == "window" && !sawWindow) {
            description.width = record.dimension("width");
            description.height = record.dimension("height");
            sawWindow = true;
        } else if (record.keyword == "content-view" && sawWindow && !sawView) {
            description.contentViewClass = record.field("class");
            sawView = true;
        } else {
            record.fail("\"" + record.keyword + "\" is not expected here");
        }
    }
    if (!sawView) throw DescriptionError("a window description needs a window and a content-view");
    return description;
}

}  // namespace kit
