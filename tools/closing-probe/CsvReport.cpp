#include "tools/closing-probe/CsvReport.h"

#include "drawing/ShortestDecimal.h"

namespace kit::probe {

std::string csvOf(const Sweep& sweep, const std::vector<RendererResults>& results) {
    std::string csv =
        "renderer,case_id,shape,sides,size,turn,width,join,placement,offset_x,offset_y,translation_"
        "x,"
        "translation_y,hair_x,hair_y,hair_straddles,differing_pixels,visible_pixels,"
        "largest_change,far_pixels,far_one_sided_pixels\n";
    for (const RendererResults& renderer : results) {
        for (const CaseResult& c : renderer.cases) {
            const Outline& outline = sweep.outlines[c.outline];
            const PixelDifference& d = c.difference;
            for (const std::string& field : {
                     renderer.renderer,
                     c.id,
                     outline.kind,
                     std::to_string(outline.sides),
                     shortestDecimal(outline.size),
                     shortestDecimal(outline.turn),
                     shortestDecimal(c.width),
                     std::string(nameOf(c.join)),
                     std::string(nameOf(c.placement.kind)),
                     shortestDecimal(c.placement.offset.x),
                     shortestDecimal(c.placement.offset.y),
                     shortestDecimal(c.placement.translationX),
                     shortestDecimal(c.placement.translationY),
                     shortestDecimal(c.hair.x),
                     shortestDecimal(c.hair.y),
                     std::string(c.hairStraddles ? "1" : "0"),
                     std::to_string(d.differing),
                     std::to_string(d.visible),
                     std::to_string(d.largestChange),
                     std::to_string(d.farFromCorner),
                     std::to_string(d.farOneSided),
                 }) {
                csv += field;
                csv += ',';
            }
            csv.back() = '\n';
        }
    }
    return csv;
}

}  // namespace kit::probe
