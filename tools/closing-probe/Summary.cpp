/*
 * Condenses one renderer's case results into totals, grouped table rows, a tally per effect and a
 * short list of cases worth showing. A single pass over the cases feeds each difference into
 * several independent accumulators, so one case counts in several rows. The sections are joined in
 * a fixed order after the pass, and the cases to show are picked last, from the results
 * themselves. One ordering of cases, by visible pixels first, serves both the effect tallies and
 * that pick.
 */
#include "tools/closing-probe/Summary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <tuple>

#include "drawing/ShortestDecimal.h"

namespace kit::probe {

namespace {

std::string shapeGroup(const Outline& outline) {
    if (outline.sides == 0) return outline.name;
    return std::to_string(outline.sides) + " sides";
}

std::string widthGroup(float width) {
    char text[32];
    std::snprintf(text, sizeof text, "width %g", static_cast<double>(width));
    return text;
}

// Rows in the order their groups are first met, within each of the tables' sections.
class Rows {
  public:
    void add(const std::string& group, const PixelDifference& difference) {
        // The size offered is the position a new row would take; for a known group try_emplace
        // ignores it and returns the stored position. Positions stay valid when the vector grows,
        // where pointers to rows would not.
        auto [entry, added] = index_.try_emplace(group, rows_.size());
        if (added) rows_.push_back({group, {}});
        rows_[entry->second].figures.add(difference);
    }
    // Empties the rows but not the index, so nothing may be added afterwards.
    std::vector<SummaryRow> take() { return std::move(rows_); }

  private:
    std::map<std::string, std::size_t> index_;
    std::vector<SummaryRow> rows_;
};

// Whether case a is worse than case b: more visibly differing pixels, then a larger change,
// then more differing pixels.
bool worse(const CaseResult& a, const CaseResult& b) {
    const PixelDifference& x = a.difference;
    const PixelDifference& y = b.difference;
    // Compared from left to right: 5 visible pixels with a largest change of 40 are worse than 4
    // with a change of 200. Equal cases are not worse than each other, which sorting requires.
    return std::tie(x.visible, x.largestChange, x.differing) >
           std::tie(y.visible, y.largestChange, y.differing);
}

std::vector<std::size_t> worstCases(const RendererResults& results, int panels) {
    const std::vector<CaseResult>& cases = results.cases;
    std::vector<std::size_t> order(cases.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not cases, and stably, so that equally bad cases keep the order in which they
    // were drawn.
    std::stable_sort(order.begin(), order.end(),
                     [&cases](std::size_t a, std::size_t b) { return worse(cases[a], cases[b]); });
    std::vector<std::size_t> worst;
    std::vector<std::tuple<std::size_t, float, LineJoin>> shown;
    for (const std::size_t i : order) {
        if (static_cast<int>(worst.size()) >= panels || !cases[i].difference.differs()) break;
        // The key leaves the placement out: once an outline has a panel for a width and join, its
        // other placements are passed over and the panel goes to another combination.
        const auto key = std::make_tuple(cases[i].outline, cases[i].width, cases[i].join);
        if (std::find(shown.begin(), shown.end(), key) != shown.end()) continue;
        shown.push_back(key);
        worst.push_back(i);
    }
    const bool farShown = std::any_of(worst.begin(), worst.end(), [&cases](std::size_t i) {
        return cases[i].difference.farFromCorner > 0;
    });
    // This pick comes on top of the panels, so 6 panels can give 7 indices. It cannot repeat an
    // index, since it needs pixels far from the corner and none of the cases already chosen has
    // them.
    if (!farShown && panels > 0) {
        const auto far =
            std::max_element(cases.begin(), cases.end(), [](const auto& a, const auto& b) {
                return std::tie(a.difference.farOneSided, a.difference.farFromCorner) <
                       std::tie(b.difference.farOneSided, b.difference.farFromCorner);
            });
        // With no cases max_element returns the end, which must not be dereferenced.
        if (far != cases.end() && far->difference.farFromCorner > 0) {
            worst.push_back(static_cast<std::size_t>(far - cases.begin()));
        }
    }
    return worst;
}

}  // namespace

void Figures::add(const PixelDifference& difference) {
    ++placements;
    if (difference.differs()) ++differing;
    if (difference.visiblyDiffers()) ++visiblyDiffering;
    if (difference.farFromCorner > 0) ++farDiffering;
    if (difference.farOneSided > 0) ++farOneSided;
    worstPixels = std::max(worstPixels, difference.differing);
    worstChange = std::max(worstChange, difference.largestChange);
}

double Figures::shareOf(long count) const {
    // 3 of 12 placements give 0.25.
    return placements == 0 ? 0 : static_cast<double>(count) / static_cast<double>(placements);
}

RendererSummary summarise(const RendererResults& results, const Sweep& sweep, int panels) {
    RendererSummary summary;
    summary.renderer = results.renderer;
    Rows placements, rounding, widths, joins, shapes, sizes, turns;
    for (std::size_t i = 0; i < results.cases.size(); ++i) {
        const CaseResult& c = results.cases[i];
        if (c.effect != Effect::none) {
            // The position within effects doubles as the index into byEffect, so effects must list
            // every effect a case can carry other than none.
            const auto kind = std::find(std::begin(effects), std::end(effects), c.effect);
            EffectTally& tally =
                summary.byEffect[static_cast<std::size_t>(kind - std::begin(effects))];
            // The first case is taken without a comparison, because worst means nothing until
            // then; the increment counts the case either way. Later ties keep the earlier case.
            if (tally.cases++ == 0 || worse(c, results.cases[tally.worst])) tally.worst = i;
        }
        const PixelDifference& d = c.difference;
        summary.all.add(d);
        if (c.placement.kind == PlacementKind::grid) summary.grid.add(d);
        if (c.placement.kind == PlacementKind::straddle) summary.straddle.add(d);
        placements.add(std::string("placed: ") + nameOf(c.placement.kind), d);
        rounding.add(c.hairStraddles ? "hair's ends round apart" : "hair's ends round together", d);
        widths.add(widthGroup(c.width), d);
        joins.add(std::string(nameOf(c.join)) + " join", d);
        // The outline is stored as an index, so the sweep passed in must be the one these results
        // were drawn from.
        const Outline& outline = sweep.outlines[c.outline];
        shapes.add(shapeGroup(outline), d);
        if (outline.sides > 0) {
            sizes.add("size " + shortestDecimal(outline.size), d);
            turns.add("turn " + shortestDecimal(outline.turn), d);
        }
    }
    for (Rows* section : {&placements, &rounding, &widths, &joins, &shapes, &sizes, &turns}) {
        for (SummaryRow& row : section->take()) summary.rows.push_back(std::move(row));
    }
    summary.worst = worstCases(results, panels);
    return summary;
}

}  // namespace kit::probe
