#include "platform/appkit/WindowDescription.h"

#include <charconv>

#include "platform/foundation/KeyFile.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

constexpr const char* group = "Window";

// A size in units: a whole number from 1 to 100000.
Result<int> dimension(const KeyFile& file, const std::string& key) {
    const Result<std::string> text = file.string(group, key);
    if (!text) return text.error();
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 1 || value > 100000) {
        return file.failure(
            group, key,
            key + " must be a whole number from 1 to 100000, not " + curlyQuoteForTerminal(*text));
    }
    return value;
}

}  // namespace

Result<WindowDescription> WindowDescription::parse(std::string_view text) {
    const Result<KeyFile> file = KeyFile::parse(text);
    if (!file) return file.error();
    if (const Result<void> known = file->onlyGroups([](const auto& g) { return g == group; });
        !known) {
        return known.error();
    }
    if (const Result<void> known = file->onlyKeys(group, {"Width", "Height", "ContentViewClass"});
        !known) {
        return known.error();
    }
    const Result<int> width = dimension(*file, "Width");
    if (!width) return width.error();
    const Result<int> height = dimension(*file, "Height");
    if (!height) return height.error();
    Result<std::string> viewClass = file->string(group, "ContentViewClass");
    if (!viewClass) return viewClass.error();
    return WindowDescription{*width, *height, *std::move(viewClass)};
}

}  // namespace kit
