#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Sweep.h"
#include "tools/closing-probe/exact/CoverageMap.h"

namespace kit::probe {

/// What a case should look like by the stroke rules: both outlines as placed, stroked
/// exactly (exact/ExactStroke.h), each pixel's covered share of the case's frame.
struct ExactCase {
    exact::CoverageMap withHair;
    exact::CoverageMap clean;
};

/// The exact pictures of the case of `outline` stroked `width` wide with `join` at
/// `placement`; fails for round joins, which are not drawn exactly.
Result<ExactCase> exactCaseOf(const Outline& outline, float width, LineJoin join,
                              const Placement& placement);

/// The files of a case's exact pictures: ID-with-hair.pfm and ID-clean.pfm.
std::vector<std::string> exactPictureFilesOf(const std::string& id);

/// Writes the exact pictures of every case of `results` into `folder` (made if need be),
/// once whichever renderers drew it, as exactPictureFilesOf names them, on `jobs` threads.
/// `progress` is called on the calling thread now and then with the cases done and their
/// total. Gives the ids of the cases left out, for their joins are round; fails with the
/// file that cannot be written.
Result<std::vector<std::string>> writeExactPictures(
    const std::string& folder, const Sweep& sweep, const std::vector<RendererResults>& results,
    int jobs, const std::function<void(std::size_t done, std::size_t total)>& progress);

}  // namespace kit::probe
