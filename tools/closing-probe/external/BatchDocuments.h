#pragma once

#include <span>
#include <string>

#include "tools/closing-probe/external/BatchDrawing.h"

namespace kit::probe {

// The documents an outside renderer reads a batch of cases from. Every coordinate is written
// as the exact decimal expansion of its single-precision value, so that a reader that parses
// floats and one that parses doubles both get the probe's bits; the y flip is the page's
// matrix, never H - y, which would move points into another power-of-two range. PDF and
// PostScript pages, whose y already runs up, come out upside down (docs/closing-probe.md).

/// The exact decimal expansion of `value`, without trailing zeros ("0.1000000014901161193847656").
std::string exactDecimal(float value);

/// A PDF file with one page per case, each the case's size in points.
std::string pdfOf(std::span<const StrokeCase> cases);

/// A PostScript file with one page per case, each the case's size in points.
std::string postScriptOf(std::span<const StrokeCase> cases);

/// An SVG file of one case.
std::string svgOf(const StrokeCase& stroke);

/// The outline stream the probe's Node script reads (render.js says how): the numbers as
/// the bits of their floats.
std::string outlineStreamOf(std::span<const StrokeCase> cases);

}  // namespace kit::probe
