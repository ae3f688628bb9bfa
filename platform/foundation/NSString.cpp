#include "platform/foundation/NSString.h"

std::string formatWithDescriptions(std::string_view format,
                                   std::span<const std::string> descriptions) {
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '@') {
                text += next < descriptions.size() ? descriptions[next++] : describe(std::nullopt);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}
