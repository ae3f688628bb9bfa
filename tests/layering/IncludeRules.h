#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace kit::test {

/// What one #include line names.
struct Include {
    std::string header;  ///< as written between the quotes or the angle brackets
    bool angled;         ///< <header> rather than "header"
};

/// The include that a source line holds, if it holds one.
std::optional<Include> includeOn(std::string_view line);

/// The folder whose rules a path from the source root falls under: "drawing" (its backend
/// folders too), "platform/foundation", "platform/appkit", "platform/screensaver", "base",
/// "polygons", a component ("Lumivex", "Screen Savers/NAME"), a tool ("tools/NAME"),
/// "tests" or "bench"; empty for a path in none of them.
std::string layerOf(std::string_view path);

/// Whether `file` (a path from the source root) may include `include`. Includes point down
/// only: a layer includes itself and the layers below it, every quoted include names its
/// layer from the root, and a component includes nothing but drawing/, platform/, polygons/,
/// its own folder and the standard library. The error says which rule the include breaks.
Result<void> checkInclude(std::string_view file, const Include& include);

}  // namespace kit::test
