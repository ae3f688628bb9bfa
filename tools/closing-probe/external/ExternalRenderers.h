#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "drawing/PixelImage.h"
#include "tools/closing-probe/external/StrokeCase.h"

namespace kit::probe {

/// Draws a batch of cases in one run of a renderer's program: a picture per case, in order.
using BatchDrawing = std::function<Result<std::vector<PixelImage>>(std::span<const StrokeCase>)>;

/// A renderer outside the kit that the probe runs as a program, found at run time.
struct ExternalRenderer {
    std::string name;
    /// The command that installs it on Debian.
    std::string install;
    /// Its version as it tells it here; fails when it is not installed, naming `install`.
    std::function<Result<std::string>()> version;
    BatchDrawing draw;
    /// How to render one of the probe's exported files with the renderer's own tool, FILE
    /// standing for the file: what a report to its maintainers shows.
    std::string ownCommand;
};

/// Every outside renderer the probe knows, in the order the report lists them.
const std::vector<ExternalRenderer>& externalRenderers();

}  // namespace kit::probe
