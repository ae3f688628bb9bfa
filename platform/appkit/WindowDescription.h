#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace kit {

/// A window description (docs/descriptions.md): what the shell builds for each document,
/// a window of a given content size whose whole content is one view of a named class.
struct WindowDescription {
    int width = 0;
    int height = 0;
    std::string contentViewClass;

    /// Reads a description, or says where it does not follow the format.
    static Result<WindowDescription> parse(std::string_view text);
};

}  // namespace kit
