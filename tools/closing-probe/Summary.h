#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "tools/closing-probe/ProbeRun.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

/// The figures of a group of cases drawn by one renderer.
struct Figures {
    long placements = 0;
    /// Placements whose two pictures differ at all.
    long differing = 0;
    /// Placements whose two pictures differ visibly somewhere.
    long visiblyDiffering = 0;
    /// Placements whose pictures differ far from the closing corner too.
    long farDiffering = 0;
    /// Placements with pixels far from the corner where one picture has no ink and the other
    /// visible ink.
    long farOneSided = 0;
    /// The most pixels that differ in one placement.
    long worstPixels = 0;
    /// The largest change of one channel of one pixel, 0 to 255.
    int worstChange = 0;

    void add(const PixelDifference& difference);
    /// A share of the placements, 0 to 1; 0 when there are none.
    double shareOf(long count) const;
};

/// One line of a renderer's table: a group of its cases and their figures.
struct SummaryRow {
    std::string group;
    Figures figures;
};

/// How often a renderer's cases show one effect, and the worst of them.
struct EffectTally {
    long cases = 0;
    /// The index of the worst case among the renderer's cases; meaningless while `cases` is 0.
    std::size_t worst = 0;
};

/// What the report says of one renderer.
struct RendererSummary {
    std::string renderer;
    Figures all;
    Figures grid;
    Figures straddle;
    /// By placement, by whether the hair's ends round apart, by width, by join, by shape, by
    /// size and by turn (those two for the stepped outlines).
    std::vector<SummaryRow> rows;
    /// Per effect, in the order of `effects`.
    std::array<EffectTally, std::size(effects)> byEffect;
    /// The cases to show in panels, worst first: indices into the renderer's cases.
    std::vector<std::size_t> worst;
};

/// The figures of a renderer's results, and its `panels` worst cases: those with the most
/// visibly differing pixels (then the largest change, then the most differing pixels), one
/// per outline and style, and, if none of those differs far from its corner at all, the
/// case with the most visible ink far from its corner in one picture only (then the most differing
/// pixels far from it).
RendererSummary summarise(const RendererResults& results, const Sweep& sweep, int panels);

}  // namespace kit::probe
