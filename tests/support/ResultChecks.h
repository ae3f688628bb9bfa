#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "base/Result.h"

namespace kit::test {

/// The value of a result that a test relies on; an error ends the test, with its message as
/// the failure.
template <class T>
T required(Result<T> result) {
    if (!result) throw std::runtime_error(result.error().message);
    return std::move(result).value();
}

/// The message of the result's error, or "no error" when it holds a value: for comparing a
/// failure with the message a test expects in one line.
template <class T>
std::string errorMessage(const Result<T>& result) {
    return result ? "no error" : result.error().message;
}

}  // namespace kit::test
