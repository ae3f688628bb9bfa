#pragma once

#include <cstddef>
#include <string>

namespace kit::probe {

struct Report;
struct RendererResults;

/// "Who draws the hair right": per renderer, of its cases measured against their exact
/// pictures, the share it draws faithfully (the error with the hair nowhere a visible
/// change above the twin's), and its worst departure, named by what the hair does to its
/// pictures, with its errors and what the exact pictures have the hair change there. Empty
/// when no case was measured.
std::string exactTableHtml(const Report& report);

/// The panel's pictures against the exact picture of the case at `index` of the renderer
/// whose results are `results`, with its errors; empty for a case not measured.
std::string exactPanelHtml(const Report& report, const RendererResults& results, std::size_t index);

/// The same in a line per renderer, for the terminal.
std::string exactOverview(const Report& report);

}  // namespace kit::probe
