#include "drawing/ShortestDecimal.h"

#include <array>
#include <charconv>

namespace kit {

namespace {

template <class Number>
std::string shortest(Number value) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string shortestDecimal(float value) {
    return shortest(value);
}

std::string shortestDecimal(double value) {
    return shortest(value);
}

}  // namespace kit
