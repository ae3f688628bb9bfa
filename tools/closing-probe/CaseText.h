#pragma once

#include <string>

#include "tools/closing-probe/Outline.h"
#include "tools/closing-probe/ProbeRun.h"

namespace kit::probe {

/// A case in words, for captions: "7 sides, 40 px, turn 2.62; width 20, miter join;
/// straddle at (0.25, 0.00390625)".
std::string describeCase(const Outline& outline, const CaseResult& result);

}  // namespace kit::probe
