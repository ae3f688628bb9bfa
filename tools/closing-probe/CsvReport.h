#pragma once

#include <string>
#include <vector>

#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// The raw results as CSV: a header line, then one line per renderer and case, in the
/// sweep's order. Numbers are the shortest decimals that read back to the same bits.
std::string csvOf(const Sweep& sweep, const std::vector<RendererResults>& results);

}  // namespace kit::probe
