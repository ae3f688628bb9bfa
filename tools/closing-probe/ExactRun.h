#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/closing-probe/ExactReference.h"

namespace kit::probe {

struct Report;

/// Which cases are measured against their exact pictures.
enum class ExactChoice {
    /// None.
    none,
    /// The reference polygon in place and every case a panel shows: a few per renderer, which
    /// adds seconds to a run rather than the exact pictures of the whole sweep (about 20 minutes
    /// of one core for the default sweep's cases).
    shown,
    /// Every case of the run.
    all,
};

/// What a panel adds for a case measured against its exact pictures, as PNG files' bytes:
/// the exact picture with the hair around the corner, and the renderer's picture with the
/// hair against it, as the panels show a difference (red: ink the renderer adds to the exact
/// picture, blue: ink it leaves out).
struct ExactPanel {
    std::string exactWithHair;
    std::string errorWithHair;
};

/// One case of a renderer against its exact pictures.
struct ExactResult {
    /// Its index in the renderer's cases.
    std::size_t index = 0;
    ExactChange change;
    AgainstExact against;
    /// For a case a panel shows.
    std::optional<ExactPanel> panel;
};

/// A renderer's cases measured against their exact pictures, in the order of its cases.
struct RendererExact {
    std::vector<ExactResult> cases;
    /// Cases left out for their round joins, which are not drawn exactly.
    long leftOut = 0;

    long faithful() const;
    /// The case the renderer draws the hair worst in (the largest excess of its error over
    /// the twin's), among those it does not draw faithfully; nullptr when it draws all of them
    /// faithfully.
    const ExactResult* worst() const;
};

/// Draws the chosen cases of every renderer of `report` again (its panels' cases being
/// `report.shown`), and measures them against their exact pictures, on `jobs` threads.
/// `progress` as for runSweep. Fails when a picture cannot be drawn.
Result<std::vector<RendererExact>> measureAgainstExact(
    const Report& report, ExactChoice choice, int jobs,
    const std::function<void(std::size_t done, std::size_t total)>& progress);

}  // namespace kit::probe
