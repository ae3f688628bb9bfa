#pragma once

#include <vector>

#include "tools/closing-probe/ProbeRenderer.h"

namespace kit::probe {

/// The renderers outside the kit that the probe runs as programs, in the order the report
/// lists them: Ghostscript, MuPDF, Poppler's Splash and Cairo outputs, Java2D through Batik,
/// and from npm Skia, PDFium, resvg and ThorVG. Each is found at run time: its version fails,
/// naming the command that installs it, where it is missing.
std::vector<ProbeRenderer> externalRenderers();

}  // namespace kit::probe
