#include "tests/support/PathParsing.h"

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace kit::test {

std::optional<float> parseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<NSBezierPath> parsePathDescription(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string header;
    if (!std::getline(lines, header) || !header.starts_with("Path: ")) return std::nullopt;
    std::size_t count = 0;
    const char* countEnd = header.data() + header.size();
    if (std::from_chars(header.data() + 6, countEnd, count).ec != std::errc()) return std::nullopt;

    NSBezierPath path = NSBezierPath::bezierPath();
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("  ")) return std::nullopt;
        std::istringstream words(line.substr(2));
        std::string kind, x, y, extra;
        words >> kind >> x >> y >> extra;
        if (kind == "closepath" && x.empty()) {
            path.closePath();
            continue;
        }
        const auto px = parseFloat(x);
        const auto py = parseFloat(y);
        if (!px || !py || !extra.empty()) return std::nullopt;
        if (kind == "moveto") {
            path.moveToPoint({*px, *py});
        } else if (kind == "lineto") {
            path.lineToPoint({*px, *py});
        } else {
            return std::nullopt;
        }
    }
    if (path.elementCount() != count) return std::nullopt;
    return path;
}

}  // namespace kit::test
