#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// The number that all of `text` spells, and nothing for anything else (an empty text, a
/// sign or space around it, a number out of Number's range). `format` is std::from_chars's
/// base for a whole number or its chars_format for a real one. The one reader of numbers on
/// the kit's command lines.
template <class Number, class... Format>
std::optional<Number> numberIn(std::string_view text, Format... format) {
    Number value{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, format...);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

/// Ends reading a command line for a value `option` cannot take, in the one wording of the
/// kit's programs: "--frames: expected a whole number of frames, got "x"", the value quoted
/// for a terminal.
[[noreturn]] void badOptionValue(const std::string& option, std::string_view expected,
                                 std::string_view value);

/// The whole number `value` spells from `least` to `most`; otherwise bad usage that names
/// what was expected: `expected`, or "a whole number from LEAST to MOST" when it is empty.
template <class Integer>
Integer wholeNumberValue(const std::string& option, std::string_view value, Integer least,
                         Integer most, std::string_view expected = {}) {
    const std::optional<Integer> number = numberIn<Integer>(value);
    if (!number || *number < least || *number > most) {
        badOptionValue(option,
                       expected.empty() ? "a whole number from " + std::to_string(least) + " to " +
                                              std::to_string(most)
                                        : std::string(expected),
                       value);
    }
    return *number;
}

/// The items of a comma-separated `value`, none of them empty; otherwise bad usage.
std::vector<std::string> listValue(const std::string& option, const std::string& value);

/// `value` as a file name, which is not empty; otherwise bad usage.
std::string fileValue(const std::string& option, const std::string& value);

}  // namespace kit
