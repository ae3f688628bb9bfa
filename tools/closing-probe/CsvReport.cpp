#include "tools/closing-probe/CsvReport.h"

#include "drawing/ShortestDecimal.h"
#include "tools/closing-probe/external/BatchDocuments.h"

namespace kit::probe {

namespace {

// A field as CSV has it: quoted, its quotes doubled, when it holds a comma, a quote or a
// line break.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

// The points of the path, "x y x y ...", each the exact decimal of its float.
std::string pointsOf(const NSBezierPath& path) {
    std::string text;
    for (const NSBezierPathElement& e : path.elements()) {
        if (e.kind == NSBezierPathElement::Kind::closePath) continue;
        if (!text.empty()) text += ' ';
        text += exactDecimal(e.point.x) + " " + exactDecimal(e.point.y);
    }
    return text;
}

std::string decimal(double value) {
    return shortestDecimal(value);
}

}  // namespace

std::string csvOf(const Sweep& sweep, const std::vector<RendererResults>& results) {
    std::string csv =
        "renderer,renderer_version,case_id,shape,sides,size,turn,width,join,miter_limit,cap,"
        "placement,offset_x,offset_y,translation_x,translation_y,frame_width,frame_height,"
        "corner_x,corner_y,outline,hair_x,hair_y,hair_straddles,hair_end_on_tie,"
        "differing_pixels,visible_pixels,largest_change,far_pixels,far_one_sided_pixels,"
        "farthest_difference,ink_added,ink_removed,effect\n";
    for (const RendererResults& renderer : results) {
        for (const CaseResult& c : renderer.cases) {
            const Outline& outline = sweep.outlines[c.outline];
            const PixelDifference& d = c.difference;
            const StrokeStyle style = probeStyle(c.width, c.join);
            const Frame frame = frameFor(outline, style);
            const PlacedOutline placed = place(outline, c.placement);
            for (const std::string& text : {
                     renderer.renderer,
                     renderer.version,
                     c.id,
                     outline.kind,
                     std::to_string(outline.sides),
                     shortestDecimal(outline.size),
                     shortestDecimal(outline.turn),
                     shortestDecimal(c.width),
                     std::string(nameOf(c.join)),
                     shortestDecimal(style.miterLimit),
                     std::string(choose(style.cap, "butt", "round", "square")),
                     std::string(nameOf(c.placement.kind)),
                     shortestDecimal(c.placement.offset.x),
                     shortestDecimal(c.placement.offset.y),
                     shortestDecimal(c.placement.translationX),
                     shortestDecimal(c.placement.translationY),
                     std::to_string(frame.width),
                     std::to_string(frame.height),
                     exactDecimal(placed.corner.x),
                     exactDecimal(placed.corner.y),
                     pointsOf(placed.hair),
                     shortestDecimal(c.hair.x),
                     shortestDecimal(c.hair.y),
                     std::string(c.hairStraddles ? "1" : "0"),
                     std::string(c.hairEndOnTie ? "1" : "0"),
                     std::to_string(d.differing),
                     std::to_string(d.visible),
                     std::to_string(d.largestChange),
                     std::to_string(d.farFromCorner),
                     std::to_string(d.farOneSided),
                     decimal(d.farthest),
                     decimal(d.inkAdded()),
                     decimal(d.inkRemoved()),
                     std::string(nameOf(c.effect)),
                 }) {
                csv += field(text);
                csv += ',';
            }
            csv.back() = '\n';
        }
    }
    return csv;
}

}  // namespace kit::probe
