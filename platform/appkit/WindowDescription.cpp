#include "platform/appkit/WindowDescription.h"

#include "platform/foundation/Description.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit {

Result<WindowDescription> WindowDescription::parse(std::string_view text) {
    const Result<std::vector<DescriptionRecord>> records = parseDescription(text);
    if (!records) return records.error();
    WindowDescription description;
    bool sawWindow = false, sawView = false;
    for (const DescriptionRecord& record : *records) {
        if (record.keyword == "window" && !sawWindow) {
            const Result<int> width = record.dimension("width");
            if (!width) return width.error();
            const Result<int> height = record.dimension("height");
            if (!height) return height.error();
            description.width = *width;
            description.height = *height;
            sawWindow = true;
        } else if (record.keyword == "content-view" && sawWindow && !sawView) {
            Result<std::string> viewClass = record.field("class");
            if (!viewClass) return viewClass.error();
            description.contentViewClass = *std::move(viewClass);
            sawView = true;
        } else {
            return record.failure(quoteForTerminal(record.keyword) + " is not expected here");
        }
    }
    if (!sawView) return Error{"a window description needs a window and a content-view"};
    return description;
}

}  // namespace kit
