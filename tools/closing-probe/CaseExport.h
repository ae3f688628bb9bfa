#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// The files a case is exported to, by name: ID-with-hair and ID-clean, each as .svg, .pdf
/// and .ps.
std::vector<std::string> exportedFilesOf(const std::string& id);

/// The documents that hold every exported case, a page for each outline, each case with the
/// hair and then clean, and the list of their pages (page, case_id, outline).
inline constexpr const char* allCasesPdf = "cases.pdf";
inline constexpr const char* allCasesPostScript = "cases.ps";
inline constexpr const char* allCasesPages = "cases.csv";

/// Writes every case of `results` into `folder` (made if need be), once whichever renderers
/// drew it, as exportedFilesOf names them, and all of them into the documents above. Each is
/// the outline as placed, white on a black canvas of the case's frame, in the case's style
/// (external/BatchDocuments.h says how). Fails with the file that cannot be written.
Result<void> exportCases(const std::string& folder, const Sweep& sweep,
                         const std::vector<RendererResults>& results);

}  // namespace kit::probe
