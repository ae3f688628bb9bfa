#include "platform/foundation/OptionValues.h"

#include "platform/foundation/TerminalQuote.h"
#include "platform/foundation/UsageError.h"

namespace kit {

void badOptionValue(const std::string& option, std::string_view expected, std::string_view value) {
    throw UsageError(option + ": expected " + std::string(expected) + ", got " +
                     quoteForTerminal(value));
}

std::vector<std::string> listValue(const std::string& option, const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        items.push_back(value.substr(start, comma - start));
        if (items.back().empty()) badOptionValue(option, "a comma-separated list", value);
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

std::string fileValue(const std::string& option, const std::string& value) {
    if (value.empty()) badOptionValue(option, "a file name", value);
    return value;
}

}  // namespace kit
