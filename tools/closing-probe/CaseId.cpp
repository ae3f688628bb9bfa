#include "tools/closing-probe/CaseId.h"

#include <charconv>
#include <cmath>

#include "drawing/ShortestDecimal.h"
#include "platform/foundation/TerminalQuote.h"
#include "tools/closing-probe/Straddle.h"
#include "tools/closing-probe/Sweep.h"

namespace kit::probe {

namespace {

char initialOf(LineJoin join) {
    return choose(join, 'm', 'r', 'b');
}

// What ends reading an id: the reason, for the line the user sees.
struct BadId {
    std::string reason;
};

// A number at the front of `text` up to the first of `ends` (or all of it), taken off it.
template <class Number>
Number take(std::string_view& text, std::string_view ends, const char* what) {
    const std::size_t end = std::min(text.find_first_of(ends), text.size());
    Number value{};
    const std::string_view digits = text.substr(0, end);
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() ||
        !std::isfinite(static_cast<double>(value))) {
        throw BadId{std::string("expected ") + what};
    }
    text.remove_prefix(end);
    return value;
}

void expect(std::string_view& text, char c, const char* what) {
    if (text.empty() || text.front() != c) throw BadId{std::string("expected ") + what};
    text.remove_prefix(1);
}

Outline outlineOf(std::string_view shape) {
    if (shape == "reference") return referencePolygonInPlace();
    if (shape == "moved") return referencePolygonMoved();
    const int sides = take<int>(shape, "s", "reference, moved or SIDESsSIZEtTURN");
    expect(shape, 's', "'s' after the sides");
    const float size = take<float>(shape, "t", "the size after 's'");
    expect(shape, 't', "'t' after the size");
    const float turn = take<float>(shape, "", "the turn after 't'");
    if (sides < fewestSides || sides > mostSides || !hasExtraVertex(sides)) {
        throw BadId{"an outline of " + std::to_string(sides) + " sides gets no extra vertex"};
    }
    if (!(size > 0 && size <= largestSize)) throw BadId{"the size is out of range"};
    return steppedOutline(sides, size, turn);
}

void readPlacement(std::string_view text, CaseRecipe& recipe) {
    if (text.empty()) {
        if (recipe.outline.movable) throw BadId{"a moved outline's id needs its placement"};
        return;
    }
    if (!recipe.outline.movable) throw BadId{"the reference polygon in place takes no placement"};
    expect(text, '-', "'-' before the placement");
    const char kind = text.empty() ? '\0' : text.front();
    text.remove_prefix(text.empty() ? 0 : 1);
    if (kind == 'g') {
        recipe.kind = PlacementKind::grid;
        recipe.offset.x = take<float>(text, "_", "the x offset after 'g'");
        expect(text, '_', "'_' between the offsets");
        recipe.offset.y = take<float>(text, "", "the y offset");
    } else if (kind == 's') {
        recipe.kind = PlacementKind::straddle;
        const double lines = take<double>(text, "nf", "the grid's lines per pixel after 's'");
        if (!(lines >= 1)) throw BadId{"a grid has at least one line per pixel"};
        recipe.straddled = {1 / lines, !text.empty() && text.front() == 'n'};
        if (text.empty()) throw BadId{"expected n or f after the lines per pixel"};
        text.remove_prefix(1);
        recipe.straddleFrom = take<float>(text, "", "the offset the straddle is made from");
    } else {
        throw BadId{"expected a placement: g for the grid, s for a straddle"};
    }
    if (!text.empty()) throw BadId{"unexpected text at its end"};
}

}  // namespace

std::string caseIdOf(const Outline& outline, float width, LineJoin join,
                     const Placement& placement) {
    std::string id = outline.id + "-w" + shortestDecimal(width) + initialOf(join);
    switch (placement.kind) {
        case PlacementKind::inPlace:
            break;
        case PlacementKind::grid:
            id += "-g" + shortestDecimal(placement.offset.x) + "_" +
                  shortestDecimal(placement.offset.y);
            break;
        case PlacementKind::straddle:
            id += "-s" + shortestDecimal(1 / placement.straddled.step) +
                  (placement.straddled.nearest ? "n" : "f") +
                  shortestDecimal(placement.straddleFrom);
            break;
    }
    return id;
}

Result<CaseRecipe> parseCaseId(std::string_view id) {
    try {
        // The outline's part may hold a '-' (a turn below 0), the stroke's begins with "-w".
        const std::size_t stroke = id.find("-w");
        if (stroke == std::string_view::npos) throw BadId{"expected \"-w\" and the stroke"};
        CaseRecipe recipe{
            outlineOf(id.substr(0, stroke)), 1, LineJoin::miter, PlacementKind::inPlace, {}, {}, 0};
        std::string_view rest = id.substr(stroke + 2);
        recipe.width = take<float>(rest, "mrb", "the width after 'w'");
        if (!(recipe.width > 0 && recipe.width <= widestLine)) throw BadId{"the width is out of range"};
        const char join = rest.empty() ? '\0' : rest.front();
        if (join != 'm' && join != 'r' && join != 'b')
            throw BadId{"expected m, r or b for the join"};
        recipe.join = join == 'm' ? LineJoin::miter : join == 'r' ? LineJoin::round : LineJoin::bevel;
        rest.remove_prefix(1);
        readPlacement(rest, recipe);
        return recipe;
    } catch (const BadId& bad) {
        return Error{"no case " + quoteForTerminal(std::string(id)) + ": " + bad.reason};
    }
}

Result<Placement> placementOf(const CaseRecipe& recipe, const Frame& frame) {
    if (recipe.kind != PlacementKind::straddle)
        return gridPlacement(recipe.outline, frame, recipe.offset);
    if (auto straddle = straddlePlacement(recipe.outline, frame, recipe.straddled, recipe.straddleFrom)) {
        return *straddle;
    }
    return Error{
        "the straddle cannot be made: the hair, once placed in single precision, is "
        "too short or gone"};
}

Result<Sweep> sweepOfCase(std::string_view id) {
    Result<CaseRecipe> recipe = parseCaseId(id);
    if (!recipe) return recipe.error();
    Result<Placement> placement =
        placementOf(*recipe, frameFor(recipe->outline, probeStyle(recipe->width, recipe->join)));
    if (!placement) return Error{"case \"" + std::string(id) + "\": " + placement.error().message};
    return Sweep{{recipe->outline}, {recipe->width}, {recipe->join}, 1, 0, *placement};
}

}  // namespace kit::probe
