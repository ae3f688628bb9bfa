#pragma once

#include <string>

#include "tools/closing-probe/Report.h"

namespace kit::probe {

/// The report as one self-contained HTML page: its pictures are inline PNGs, and it needs no
/// other file, style sheet or script.
std::string htmlOf(const Report& report);

/// `text` with the characters that HTML gives a meaning to written as references.
std::string htmlEscaped(const std::string& text);

}  // namespace kit::probe
