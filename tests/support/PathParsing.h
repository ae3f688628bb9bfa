#pragma once

#include <optional>
#include <string_view>

#include "drawing/NSBezierPath.h"

namespace kit::test {

/// Reads a path back from its description: the "Path: N elements, bounds ..." line, then one
/// line per element. Returns nothing when the text does not have that form, when the count
/// on the first line does not match the element lines, or when a number does not parse whole.
std::optional<NSBezierPath> parsePathDescription(std::string_view text);

/// The float that `text` spells exactly, or nothing when it is not a whole number text.
std::optional<float> parseFloat(std::string_view text);

}  // namespace kit::test
