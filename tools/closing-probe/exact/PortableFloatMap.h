#pragma once

#include <string>

#include "tools/closing-probe/exact/CoverageMap.h"

namespace kit::probe::exact {

/// The map as a grey Portable Float Map ("Pf"): a text header of its size and a negative
/// scale (little-endian floats), then the floats row by row from the bottom, as the format
/// has them, each bit as computed.
std::string portableFloatMapOf(const CoverageMap& map);

}  // namespace kit::probe::exact
