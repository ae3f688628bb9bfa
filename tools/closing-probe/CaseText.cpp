#include "tools/closing-probe/CaseText.h"

#include "drawing/ShortestDecimal.h"

namespace kit::probe {

std::string describeCase(const Outline& outline, const CaseResult& result) {
    std::string text = outline.name + "; width " + shortestDecimal(result.width) + ", " +
                       nameOf(result.join) + " join; " + nameOf(result.placement.kind);
    if (result.placement.kind != PlacementKind::inPlace) {
        text += " at (" + shortestDecimal(result.placement.offset.x) + ", " +
                shortestDecimal(result.placement.offset.y) + ")";
    }
    return text;
}

}  // namespace kit::probe
