#pragma once

#include <string>

namespace kit {

// Numbers written as text by the kit are the shortest decimal that reads back to the same
// bits, so that a reader of a description or a recording can rebuild every value exactly.

/// The shortest decimal that parses back to exactly this float.
std::string shortestDecimal(float value);

/// The shortest decimal that parses back to exactly this double.
std::string shortestDecimal(double value);

}  // namespace kit
