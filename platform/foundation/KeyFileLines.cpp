#include "platform/foundation/KeyFileLines.h"

#include <algorithm>

namespace kit {

namespace {

// GLib's g_ascii_isspace, which it trims lines and keys with.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view withoutLeadingSpace(std::string_view line) {
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    return line;
}

std::string_view withoutTrailingSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

KeyFileLines::KeyFileLines(std::string text)
    : text_(std::make_unique<const std::string>(std::move(text))) {
    const std::string_view all = *text_;
    Group* group = nullptr;
    std::string_view groupName;
    int number = 1;
    for (std::size_t start = 0; start <= all.size(); ++number) {
        const std::size_t feed = std::min(all.find('\n', start), all.size());
        const std::string_view line = withoutLeadingSpace(all.substr(start, feed - start));
        start = feed + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            groupName = line.substr(1, line.find(']') - 1);
            group = &groups_.try_emplace(groupName, Group{number, {}, {}}).first->second;
            continue;
        }
        // GLib takes no key before the first header.
        const std::string_view key = withoutTrailingSpace(line.substr(0, line.find('=')));
        if (!group->keys.try_emplace(key, number).second && !firstRepeat_) {
            firstRepeat_ = Repeat{number, std::string(groupName), std::string(key)};
        }
        if (const std::size_t locale = key.find('['); locale != std::string_view::npos) {
            group->translated.try_emplace(key.substr(0, locale), number);
        }
    }
}

int KeyFileLines::groupLine(const std::string& group) const {
    const auto found = groups_.find(group);
    return found == groups_.end() ? 0 : found->second.line;
}

int KeyFileLines::keyLine(const std::string& group, const std::string& key) const {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return 0;
    const auto lineIn = [&key](const std::unordered_map<std::string_view, int>& lines) {
        const auto line = lines.find(key);
        return line == lines.end() ? 0 : line->second;
    };
    const int plain = lineIn(found->second.keys), translated = lineIn(found->second.translated);
    return plain && translated ? std::min(plain, translated) : std::max(plain, translated);
}

}  // namespace kit
