#pragma once

#include <string>

#include "base/Result.h"

namespace kit::probe {

// The versions of the libraries the kit's renderers draw with, as this process has them.

/// Cairo's, from the library loaded.
std::string cairoVersion();
/// Qt 6's, from its library, loaded if need be. Fails where Qt is not installed.
Result<std::string> qtVersion();
/// AGG's, as the build found it (the library tells none).
std::string aggVersion();
/// The X server's on $DISPLAY: its vendor and release. Fails without a display.
Result<std::string> xServerVersion();

}  // namespace kit::probe
